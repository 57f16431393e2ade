#pragma once

#include <deque>
#include <string>

// Which effects get a voice. Identical starts a few milliseconds apart only stack into one
// louder, harsher sound, and a burst of effects (a combo's step as covers break and score and
// gold arrive) piles onto the same instant: so the same effect again within 50 ms is heard once,
// and a burst keeps to a few voices, the answer to the player's own touch always among them.
class VoiceRules {
public:
    enum class Weight {
        Answer,  // what a touch or a screen does: a button, a card reaching the pile, a deal
        Event,   // news from the table: a combo step, a find, the bats, all the ice gone
        Cover,   // a cover breaking
        Arrival, // flying score and gold reaching their counters
    };

    static constexpr double kSameEffectSeconds = 0.05;
    static constexpr double kBurstSeconds = 0.1;
    // Voices a burst may start besides the answers. Covers breaking together (the last ice
    // and the snow it thaws) are one crash, which the first carries; arrivals carry the least
    // news and keep to fewer.
    static constexpr int kBurstVoices = 4;
    static constexpr int kCoverVoices = 1;
    static constexpr int kArrivalVoices = 3;

    // Whether `file` may start `now` (seconds of game time); a start it allows is counted.
    bool admit(const std::string& file, Weight weight, double now);

private:
    struct Start {
        std::string file;
        Weight weight;
        double at;
    };
    std::deque<Start> recent_; // starts of the last burst window, oldest first
};
