#include "Curriculum.h"

#include "Random.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

// Levels the solver needs more states for are left out, so the table stays quick to check.
constexpr uint64_t kMaxEffort = 150000;

// t is clamped, so a difficulty pushed below 0 or above 1 gives the end value instead of running
// past it.
double lerp(double a, double b, double t) {
    return a + (b - a) * std::clamp(t, 0.0, 1.0);
}

// Layout families in the order a chapter visits them, so neighbouring levels look different.
LayoutFamily familyFor(int chapter, int level) {
    static const LayoutFamily order[] = {
        LayoutFamily::Peaks,    LayoutFamily::Diamonds,  LayoutFamily::Fans,    LayoutFamily::Wall,
        LayoutFamily::Flowers,  LayoutFamily::Honeycomb, LayoutFamily::Pyramid, LayoutFamily::Piles,
        LayoutFamily::Chevrons, LayoutFamily::Stairs,    LayoutFamily::Columns, LayoutFamily::Arch};
    constexpr int n = static_cast<int>(std::size(order));
    if (level == 1) {
        return LayoutFamily::Peaks; // every chapter opens on the classic table
    }
    // Each chapter walks the list with its own stride (prime to its length), so the sequences
    // differ between chapters and every family comes round.
    const int strides[] = {1, 5, 7, 11, 5, 7};
    // The last term shifts the walk by one place after each twelve levels. In chapter 0, level 12
    // gives 11 (Arch) and level 13 gives (12 + 0 + 1) % 12 = 1 (Diamonds). The chapter also
    // indexes strides, so it must be 0-5.
    const int k = ((level - 1) * strides[chapter] + chapter * 4 + (level - 1) / n) % n;
    return order[k];
}

void setObstacles(LevelRecipe& r, int chapter, int level, Random& random) {
    const double p = (level - 1) / 99.0;
    // The random shift before rounding lets a fractional mean come out as either neighbour: 2.3
    // with a fraction of 0.8 becomes 2.6 and gives 3, with 0.5 it stays 2.3 and gives 2.
    auto grow = [&](double lo, double hi) {
        return static_cast<int>(std::lround(lerp(lo, hi, p) + random.fraction() - 0.5));
    };
    // The level test comes first, so levels 1 and 2 get no extras and use up no random number
    // here.
    auto sometimes = [&](double chance) { return level > 2 && random.chance(chance); };
    switch (chapter) {
    case 0:
        // The first four levels of this chapter keep all obstacle counts at 0.
        if (level >= 5) {
            r.open = std::max(0, grow(1, 4));
        }
        break;
    case 1:
        r.ice = std::max(1, grow(1, 3));
        r.snow = std::max(1, grow(1, 3));
        if (sometimes(0.3)) {
            r.open = random.between(1, 2);
        }
        break;
    case 2:
        r.ivy = std::max(1, grow(1, 3));
        if (level > 40 && sometimes(0.35)) {
            r.ice = random.between(1, 2);
            r.snow = random.between(1, 2);
        }
        if (sometimes(0.25)) {
            r.open = random.between(1, 2);
        }
        break;
    case 3:
        r.rocks = std::max(1, grow(1, 4));
        if (level > 30 && sometimes(0.35)) {
            r.ivy = random.between(1, 2);
        }
        if (sometimes(0.25)) {
            r.open = random.between(1, 2);
        }
        break;
    case 4:
        r.redIce = std::max(1, grow(1, 3));
        r.redSnow = std::max(1, grow(1, 3));
        if (level > 30 && sometimes(0.35)) {
            r.ice = random.between(1, 2);
            r.snow = random.between(1, 2);
        }
        if (level > 50 && sometimes(0.25)) {
            r.rocks = random.between(1, 2);
        }
        break;
    default: {
        // Everything mixed: two or three kinds of obstacle per level.
        const int kinds = level <= 2 ? 1 : random.between(2, 3);
        std::vector<int> all = {0, 1, 2, 3, 4};
        for (int k = 0; k < kinds; ++k) {
            const size_t pickIndex =
                static_cast<size_t>(random.below(static_cast<int>(all.size())));
            const int kind = all[pickIndex];
            // Erasing the picked kind keeps the kinds of one level distinct, so no count is
            // overwritten by a later round.
            all.erase(all.begin() + static_cast<long>(pickIndex));
            const int count = level <= 2 ? 1 : random.between(1, 3);
            switch (kind) {
            case 0:
                r.ice = count, r.snow = random.between(1, count + 1);
                break;
            case 1:
                r.ivy = count;
                break;
            case 2:
                r.rocks = count + 1;
                break;
            case 3:
                r.redIce = count, r.redSnow = random.between(1, count + 1);
                break;
            default:
                r.open = count;
                break;
            }
        }
        break;
    }
    }
}

// The generator's knobs for a wanted difficulty: slack in the deck, run lengths and sizes.
void setKnobs(LevelRecipe& r, double t) {
    // Higher t means fewer spare cards and junk draws, longer runs and more turns. At t = 0.5 the
    // knobs are 6 spare, a mean run of 3.5, 2 junk draws and a turn chance of 0.3.
    r.spare = static_cast<int>(std::lround(lerp(12, 0, t)));
    r.runMean = lerp(1.5, 5.5, t);
    r.junkDraws = static_cast<int>(std::lround(lerp(4, 0, t)));
    r.turnChance = lerp(0.15, 0.45, t);
}

} // namespace

// Each ten opens at its top and falls 22 points to its eighth level; the ninth and tenth ease
// back by half and four fifths of that. The tops fall through a chapter, from 94 % in chapter 1
// (13 points above the top of the last ten before it in the others) to 64 %, a point lower each
// chapter: a chapter opens some 17 points above where the one before closed.
double targetClearRate(int chapter, int level) {
    const double fall = 0.22;
    auto lastTenTop = [](int c) { return 0.64 - 0.012 * c; };
    const double first = chapter == 0 ? 0.94 : lastTenTop(chapter - 1) + 0.13;
    const double last = lastTenTop(chapter);
    const int ten = (level - 1) / 10, step = (level - 1) % 10;
    const double top = first - (first - last) * ten / 9.0;
    static const double shape[10] = {0,       1 / 7.0, 2 / 7.0, 3 / 7.0, 4 / 7.0,
                                     5 / 7.0, 6 / 7.0, 1,       0.5,     0.2};
    return top - fall * shape[step];
}

LevelPlan planLevel(int number) {
    LevelPlan plan;
    plan.number = std::clamp(number, 1, kLevelCount);
    plan.chapter = (plan.number - 1) / kLevelsPerChapter;
    plan.level = (plan.number - 1) % kLevelsPerChapter + 1;
    plan.targetClear = targetClearRate(plan.chapter, plan.level);
    Random random(0xC0FFEEull * static_cast<uint64_t>(plan.number) + 17);
    LevelRecipe& r = plan.recipe;
    r.family = familyFor(plan.chapter, plan.level);
    const double progress = (plan.level - 1) / 99.0;
    if (plan.level <= 2) {
        r.wantedCards = 18 + random.between(0, 3);
    } else if (plan.chapter == 0) {
        r.wantedCards = static_cast<int>(lerp(20, 32, progress)) + random.between(-2, 2);
    } else {
        r.wantedCards = static_cast<int>(lerp(24, 34, progress)) + random.between(-3, 3);
    }
    r.minDeck = plan.level <= 2 ? 18 : 15;
    setObstacles(r, plan.chapter, plan.level, random);
    setKnobs(r, 0.5);
    return plan;
}

std::optional<GeneratedLevel> curriculumCandidate(int number, int candidate) {
    const LevelPlan plan = planLevel(number);
    Random random(0xBADC0DEull + static_cast<uint64_t>(plan.number) * 7919 +
                  static_cast<uint64_t>(candidate) * 0x9E3779B97F4A7C15ull);
    LevelRecipe recipe = plan.recipe;
    // The knobs say little of how players fare: each candidate draws its own.
    setKnobs(recipe, random.fraction());
    std::optional<GeneratedLevel> generated = generateLevel(recipe, random.next());
    if (generated) {
        generated->level.level = plan.number;
    }
    return generated;
}

namespace {

constexpr int kCandidates = 160, kMoreCandidates = 640;
constexpr int kQuickPlays = 60, kChoicePlays = 400, kShortlist = 10;
constexpr uint64_t kChoiceSeed = 7;
constexpr double kLeastModelClear = 0.05, kNearlyBlindLosses = 0.4, kLikelyBlindClear = 0.55;
// Within this of the plan a candidate is on it, and the spread between the kinds of player
// decides; a candidate on the plan with little spread ends the search.
constexpr double kOnPlan = 0.02, kSpreadWeight = 0.15, kGoodEnough = kSpreadWeight * 0.25;

bool winsQuickly(const CLevel& level) {
    return solve(buildTableModel(level, kDesignSizes[0]), SolveOptions{kMaxEffort}).verdict ==
           Verdict::Winnable;
}

bool acceptable(const LevelPlaytest& f, int number, double target) {
    const double players = f.players();
    // A chapter's opening level no easier than planned, and the level before it no harder, so
    // that the step up at the chapter's start stays small.
    const int level = (number - 1) % kLevelsPerChapter + 1;
    if ((level == 1 && number > 1 && players > target + 0.01) ||
        (level == kLevelsPerChapter && number < kLevelCount && players < target - 0.01)) {
        return false;
    }
    bool everyModelClears = true;
    for (const ModelFigures& m : f.models) {
        everyModelClears = everyModelClears && m.clear() >= kLeastModelClear;
    }
    // Clear of the blind line with room to spare, as another set of plays may fall either side,
    // and by the loosest count of blind losses (any tie met), which holds every stricter one.
    const ModelFigures& g = f.of(PlayerKind::Greedy);
    const ModelFigures& c = f.of(PlayerKind::Cautious);
    const bool nearlyBlind = 1 - g.clear() >= kNearlyBlindLosses &&
                             1 - c.clear() >= kNearlyBlindLosses && f.tiedShare() >= 0.6;
    return !nearlyBlind && !f.hopeless() && !f.trap() && everyModelClears &&
           (number <= 5 || (players >= 0.30 && players <= 0.95));
}

// How far a candidate is from the plan; of two as close, the one the three kinds of player
// find more alike: a level only one way of playing can clear is a trap for the others.
double distance(const LevelPlaytest& f, double target) {
    double low = 1, high = 0;
    for (const ModelFigures& m : f.models) {
        low = std::min(low, m.clear());
        high = std::max(high, m.clear());
    }
    const double off = std::fabs(f.players() - target);
    return (off <= kOnPlan ? 0 : off) + kSpreadWeight * (high - low);
}

} // namespace

std::optional<CurriculumLevel> searchCurriculumLevel(int number) {
    const double target = planLevel(number).targetClear;
    struct Quick {
        double gap;
        int candidate;
    };
    std::vector<Quick> quick;
    std::optional<CurriculumLevel> best;
    double bestDistance = 1e9;
    for (int k = 0; k < kMoreCandidates; ++k) {
        std::optional<GeneratedLevel> made = curriculumCandidate(number, k);
        if (made && winsQuickly(made->level)) {
            PlaytestOptions options{kQuickPlays, 0, kChoiceSeed};
            options.blind = false;
            options.solve = false;
            const LevelPlaytest f = playtestLevel(made->level, options);
            // Where both careful players lose most games, nearly every loss met a tie: such a
            // candidate is rarely kept, so it is not played at length.
            const bool likelyBlind = f.of(PlayerKind::Greedy).clear() < kLikelyBlindClear &&
                                     f.of(PlayerKind::Cautious).clear() < kLikelyBlindClear;
            if (!f.trap() && !f.hopeless() && !likelyBlind) {
                quick.push_back({std::fabs(f.players() - target), k});
            }
        }
        const bool round = k + 1 == kCandidates || (k + 1 > kCandidates && (k + 1) % 80 == 0);
        if (!round) {
            continue;
        }
        // The closest few not played yet, played at length.
        std::stable_sort(quick.begin(), quick.end(),
                         [](const Quick& a, const Quick& b) { return a.gap < b.gap; });
        for (size_t q = 0; q < quick.size() && q < static_cast<size_t>(kShortlist); ++q) {
            std::optional<GeneratedLevel> made = curriculumCandidate(number, quick[q].candidate);
            PlaytestOptions options{kChoicePlays, 0, kChoiceSeed};
            options.blindFrom = kNearlyBlindLosses;
            const LevelPlaytest f = playtestLevel(made->level, options);
            const double away = distance(f, target);
            if (acceptable(f, number, target) && away < bestDistance) {
                bestDistance = away;
                best = CurriculumLevel{std::move(*made), quick[q].candidate, f};
            }
            quick[q].candidate = -1;
        }
        std::erase_if(quick, [](const Quick& q) { return q.candidate < 0; });
        if (best && bestDistance <= kGoodEnough) {
            break;
        }
    }
    return best;
}

std::optional<CurriculumLevel> remakeCurriculumLevel(int number, int candidate) {
    std::optional<GeneratedLevel> made = curriculumCandidate(number, candidate);
    if (!made) {
        return std::nullopt;
    }
    return CurriculumLevel{std::move(*made), candidate, LevelPlaytest{}};
}

} // namespace levelgen
