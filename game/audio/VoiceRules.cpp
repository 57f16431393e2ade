/*
 * Decides whether a sound effect may start now by checking it against a short queue of earlier
 * starts, from which stale entries leave at the front and to which an admitted start is added at
 * the back.
 */
#include "audio/VoiceRules.h"

#include <algorithm>

bool VoiceRules::admit(const std::string& file, Weight weight, double now) {
    // Time that went backwards (a reset clock) leaves nothing recent.
    if (!recent_.empty() && recent_.back().at > now) {
        recent_.clear();
    }
    const double keep = std::max(kSameEffectSeconds, kBurstSeconds);
    while (!recent_.empty() && now - recent_.front().at >= keep) {
        recent_.pop_front();
    }
    int burst = 0, covers = 0;
    for (const Start& s : recent_) {
        if (s.file == file && now - s.at < kSameEffectSeconds) {
            return false;
        }
        if (now - s.at < kBurstSeconds) {
            ++burst;
            covers += s.weight == Weight::Cover;
        }
    }
    const bool room = weight == Weight::Answer ||
                      (weight == Weight::Event && burst < kBurstVoices) ||
                      (weight == Weight::Cover && burst < kBurstVoices && covers < kCoverVoices) ||
                      (weight == Weight::Arrival && burst < kArrivalVoices);
    if (!room) {
        return false;
    }
    // A refused start is not recorded: after one at 0 s, a repeat at 0.04 s is dropped and one at
    // 0.06 s plays.
    recent_.push_back({file, weight, now});
    return true;
}
