// Times the deal of a retry: the card manager's shuffle that the solver proves winnable, as the
// table asks for it, for every level file.
// Usage: build/bench/deals [--retries N] [--plain N] [LEVEL_DIR]
//   --retries N  retries of every level, each following the one before (default 50)
//   --plain N    retries of every level dealt the plain way for comparison (default 1): shuffles
//                until a plainly written exhaustive search wins one, for at most 50 ms
#include "LevelFiles.h"
#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CLevel.h"
#include "data/CardType.h"
#include "effects/XpMath.h"
#include "engine/base/Log.h"
#include "solver/RetryDeal.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Numbers 1 to 600 are tried; one that does not load or has no cards is skipped, so a folder with
// a few levels works too.
constexpr int kLevels = 600;
constexpr double kPlainBudgetMs = 50;
// The 0.9 card scale in PlainDeal belongs to this height of 640; change them together.
const solver::DesignSize kSize{1136, 640};

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The plain way, written apart from the game's code: shuffle each suit's ranks, then try every
// play and draw from every state once, under the table's rules as written here.
class PlainDeal {
public:
    explicit PlainDeal(const CLevel& file) : file_(file) {
        // Sets of cards are 64-bit masks, bit i for card i, so only the first 64 cards take part.
        const size_t n = std::min<size_t>(file.cards.size(), 64);
        cards_.resize(n);
        const float s = 0.9f; // the card scale at 640 points high
        // File point (500, 376) lands on the middle of the table and y turns over: (600, 276)
        // becomes 568 + 90 = 658 across and 320 + 90 = 410 up.
        auto place = [&](const CCardInfo& c) {
            return engine::Vec2(kSize.width / 2 + (c.x - 500) * s,
                                kSize.height / 2 + (376 - c.y) * s);
        };
        for (size_t j = 0; j < n; ++j) {
            // A later card lies over an earlier one, so one test for each pair is enough and a
            // cover has the higher index.
            for (size_t i = 0; i < j; ++i) {
                if (XpMath::RectCollision(place(file.cards[j]), place(file.cards[i]),
                                          file.cards[j].r, file.cards[i].r, 78, 113, 140)) {
                    cards_[i].coveredBy |= 1ull << j;
                    cards_[j].covers |= 1ull << i;
                }
            }
        }
        for (size_t i = 0; i < n; ++i) {
            Card& c = cards_[i];
            c.id = file.cards[i].id;
            c.prop = file.cards[i].prop;
            c.leavesByItself = !IsStandardCardId(c.id) && c.coveredBy != 0;
            // Ice that leaves by itself is never played, so it gets a mask of its own; any bit
            // there makes playable() refuse snow for the whole deal. Red ice does the same to red
            // snow.
            if (c.prop == PROP_ICE) {
                (c.leavesByItself ? iceNeverGoes_ : ice_) |= 1ull << i;
            }
            if (c.prop == PROP_RED_ICE) {
                (c.leavesByItself ? redIceNeverGoes_ : redIce_) |= 1ull << i;
            }
            if (c.leavesByItself && c.id == kHammerCardId) {
                hammer_ |= 1ull << i;
            }
        }
        // Shifting a 64-bit value by 64 is undefined, hence the separate case; 3 cards give the
        // mask 7.
        all_ = n == 64 ? ~0ull : (1ull << n) - 1;
    }

    // Shuffles until the search wins one or the time is up; true when it won.
    bool deal(std::mt19937& random, double budgetMs) {
        const Clock::time_point start = Clock::now();
        while (msSince(start) < budgetMs) {
            // Indexed by card id, slot 0 unused: suit 2 with r 4 is id 31. Shuffling inside a suit
            // keeps each of its ranks exactly once.
            std::array<int, 53> rankOf{};
            for (int suit = 0; suit < 4; ++suit) {
                std::array<int, 13> ranks;
                for (int r = 0; r < 13; ++r) {
                    ranks[static_cast<size_t>(r)] = r + 1;
                }
                std::shuffle(ranks.begin(), ranks.end(), random);
                for (int r = 0; r < 13; ++r) {
                    rankOf[static_cast<size_t>(suit * 13 + r + 1)] = ranks[static_cast<size_t>(r)];
                }
            }
            for (Card& c : cards_) {
                c.rank = IsStandardCardId(c.id) ? rankOf[static_cast<size_t>(c.id)] : 1;
            }
            deck_.clear();
            for (int id : file_.deck) {
                deck_.push_back(IsStandardCardId(id) ? rankOf[static_cast<size_t>(id)] : 1);
            }
            // The keys hold no ranks, so states left from the previous shuffle would wrongly shut
            // off branches of this one.
            tried_.clear();
            // Counted from the start of the whole deal, not of this shuffle, so a long search is
            // cut off when the shared budget ends.
            deadline_ = start + std::chrono::microseconds(static_cast<long>(budgetMs * 1000));
            // The first deck card is the opening foundation. With an empty deck no search starts,
            // and the loop runs out its time and returns false.
            if (!deck_.empty() && search(0, 0, 0, deck_[0])) {
                return true;
            }
        }
        return false;
    }

private:
    struct Card {
        int id = 0, prop = 0, rank = 1;
        bool leavesByItself = false;
        uint64_t coveredBy = 0, covers = 0;
    };

    // Neighbouring ranks fit and the ends join: 13 and 1 differ by 12. Equal ranks do not fit.
    static bool fits(int a, int b) {
        return a - b == 1 || b - a == 1 || a - b == 12 || b - a == 12;
    }

    // Covers are checked first, then the card's own condition. Without a hammer in the mask a rock
    // is never playable; without ice in the layout, snow is playable only if it was covered at the
    // deal.
    bool playable(int i, uint64_t gone, uint64_t played) const {
        const Card& c = cards_[static_cast<size_t>(i)];
        if (c.leavesByItself || (c.coveredBy & ~gone)) {
            return false;
        }
        const bool coveredAtDeal = c.coveredBy != 0;
        switch (c.prop) {
        case PROP_ROCK: // breaks only once the hammer has gone
            return hammer_ && (hammer_ & ~gone) == 0;
        case PROP_SNOW: // thaws when the last ice is played, or uncovered after that
            return !iceNeverGoes_ && (ice_ & ~played) == 0 && (coveredAtDeal || ice_);
        case PROP_RED_SNOW:
            return !redIceNeverGoes_ && (redIce_ & ~played) == 0 && (coveredAtDeal || redIce_);
        default:
            return true;
        }
    }

    // Cards that leave by themselves follow when their last cover goes.
    uint64_t settle(uint64_t gone) const {
        // Passes repeat because one departure can free another. When card 2 is played off card 1,
        // and both 1 and 0 leave by themselves, the first pass takes 1 and the second takes 0,
        // which had been looked at too early.
        for (bool more = true; more;) {
            more = false;
            for (size_t i = 0; i < cards_.size(); ++i) {
                if (cards_[i].leavesByItself && !(gone >> i & 1) &&
                    (cards_[i].coveredBy & ~gone) == 0) {
                    gone |= 1ull << i;
                    more = true;
                }
            }
        }
        return gone;
    }

    // Depth first: every play that fits, then the next draw. False means that no win was found
    // from here or that the time ran out; deal() treats both alike.
    bool search(uint64_t gone, uint64_t ivyOnce, int drawn, int foundation) {
        if (gone == all_) {
            return true;
        }
        if (Clock::now() > deadline_) {
            return false;
        }
        // The foundation, 1 to 13, stays in the low eight bits under the draw count: 3 drawn and
        // foundation 12 give 780. A state met again has already been searched without a win, since
        // a win returns at once.
        const uint64_t key =
            (gone * 0x9E3779B97F4A7C15ull) ^ (ivyOnce * 0xC2B2AE3D27D4EB4Full) ^
            (static_cast<uint64_t>(drawn) << 8 | static_cast<uint64_t>(foundation));
        if (!tried_.insert(key).second) {
            return false;
        }
        const uint64_t played = gone; // cards that left by themselves never count as played ice
        for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
            const uint64_t bit = 1ull << i;
            if ((gone & bit) || !playable(i, gone, played) ||
                !fits(cards_[static_cast<size_t>(i)].rank, foundation)) {
                continue;
            }
            const int rank = cards_[static_cast<size_t>(i)].rank;
            // The first play on ivy moves the foundation and marks the card, which stays. An ivy 6
            // played on a 5 makes the foundation 6, so a 5 or 7 must come up before it can go.
            if (cards_[static_cast<size_t>(i)].prop == PROP_IVY && !(ivyOnce & bit)) {
                if (search(gone, ivyOnce | bit, drawn, rank)) {
                    return true;
                }
            } else if (search(settle(gone | bit), ivyOnce, drawn, rank)) {
                return true;
            }
        }
        return drawn + 1 < static_cast<int>(deck_.size()) &&
               search(gone, ivyOnce, drawn + 1, deck_[static_cast<size_t>(drawn + 1)]);
    }

    // Held by reference: the level must outlive this object, as deal() reads its deck for each
    // shuffle.
    const CLevel& file_;
    std::vector<Card> cards_;
    std::vector<int> deck_;
    uint64_t all_ = 0, ice_ = 0, redIce_ = 0, iceNeverGoes_ = 0, redIceNeverGoes_ = 0, hammer_ = 0;
    std::unordered_set<uint64_t> tried_;
    Clock::time_point deadline_;
};

// Rounded down, so that one retry in thousands without a win never shows as 100.
double percentDown(int part, int whole) {
    // 29999 of 30000 gives 999.96, floored to 999 and shown as 99.9.
    return whole ? std::floor(1000.0 * part / whole) / 10 : 0.0;
}

int usage() {
    std::fprintf(stderr, "usage: deals [--retries N] [--plain N] [LEVEL_DIR]\n");
    return 2;
}

} // namespace

// Loads the levels, times the plain deals, then the table's own, and prints both. The exit status
// is 2 for bad arguments, 1 when no level loads, a retry is not winnable or a deal repeats, else
// 0; the plain results do not affect it.
int main(int argc, char** argv) {
    int retries = 50, plain = 1;
    const char* dir = nullptr;
    for (int i = 1; i < argc; ++i) {
        if ((std::strcmp(argv[i], "--retries") == 0 || std::strcmp(argv[i], "--plain") == 0) &&
            i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[i + 1], &end, 10);
            if (*end != '\0' || n < 0 || n > 100000) {
                return usage();
            }
            (argv[i][2] == 'r' ? retries : plain) = static_cast<int>(n);
            ++i;
        } else if (argv[i][0] != '-' && !dir) {
            dir = argv[i];
        } else {
            return usage();
        }
    }
    engine::setLogToStderr(false);
    std::vector<CLevel> levels;
    for (int n = 1; n <= kLevels; ++n) {
        CLevel level;
        if (loadLevel(n, dir, level)) {
            levels.push_back(level);
        }
    }
    if (levels.empty()) {
        std::printf("retry deals: 0\n");
        return 1;
    }

    std::mt19937 plainRandom(1);
    int plainDeals = 0, plainWon = 0;
    double plainTotal = 0;
    for (const CLevel& level : levels) {
        PlainDeal deal(level);
        for (int k = 0; k < plain; ++k) {
            const Clock::time_point start = Clock::now();
            plainWon += deal.deal(plainRandom, kPlainBudgetMs) ? 1 : 0;
            plainTotal += msSince(start);
            ++plainDeals;
        }
    }

    // The table's own path: each retry shuffles the manager the previous one left.
    std::srand(1);
    CCardInfoManager* manager = Singleton<CCardInfoManager>::instance();
    int deals = 0, won = 0, built = 0, turned = 0, repeats = 0;
    double total = 0, worst = 0;
    for (const CLevel& level : levels) {
        manager->Sort(); // the first attempt
        for (int k = 0; k < retries; ++k) {
            // Copied before the clock starts: the shuffle changes the manager in place, and
            // sameDeal() needs the old order.
            const std::vector<tagCardItem> before = manager->Order();
            const Clock::time_point start = Clock::now();
            const solver::RetryDealResult result =
                solver::shuffleWinnable(*manager, level, kSize, solver::RetrySeeding::Continue);
            const double ms = msSince(start);
            ++deals;
            won += result.winnable ? 1 : 0;
            built += result.mended > 0 ? 1 : 0;
            turned += result.turned ? 1 : 0;
            repeats += solver::sameDeal(level, before, manager->Order()) ? 1 : 0;
            total += ms;
            worst = std::max(worst, ms);
        }
    }
    engine::setLogToStderr(true);
    if (plainDeals > 0) {
        std::printf("plain retry deals: %d\n", plainDeals);
        std::printf("plain mean ms: %.3f\n", plainTotal / plainDeals);
        std::printf("plain winnable: %.1f\n", percentDown(plainWon, plainDeals));
    }
    std::printf("retry deals: %d\n", deals);
    std::printf("mean ms: %.3f\n", deals ? total / deals : 0.0);
    std::printf("worst ms: %.3f\n", worst);
    std::printf("mended along a line: %d\n", built);
    std::printf("turned round the ranks: %d\n", turned);
    std::printf("same as the deal before: %d\n", repeats);
    std::printf("winnable: %.1f\n", percentDown(won, deals));
    return won == deals && repeats == 0 ? 0 : 1;
}
