#include "Curriculum.h"

#include "Random.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

constexpr int kCandidates = 30;
// Levels the solver needs more states for are left out, so the table stays quick to check.
constexpr uint64_t kMaxEffort = 150000;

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
    const int k = ((level - 1) * strides[chapter] + chapter * 4 + (level - 1) / n) % n;
    return order[k];
}

void setObstacles(LevelRecipe& r, int chapter, int level, Random& random) {
    const double p = (level - 1) / 99.0;
    auto grow = [&](double lo, double hi) {
        return static_cast<int>(std::lround(lerp(lo, hi, p) + random.fraction() - 0.5));
    };
    auto sometimes = [&](double chance) { return level > 2 && random.chance(chance); };
    switch (chapter) {
    case 0:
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
    r.spare = static_cast<int>(std::lround(lerp(12, 0, t)));
    r.runMean = lerp(1.5, 5.5, t);
    r.junkDraws = static_cast<int>(std::lround(lerp(4, 0, t)));
    r.turnChance = lerp(0.15, 0.45, t);
}

} // namespace

double targetDifficulty(int chapter, int level) {
    if (level <= 2) {
        return 0.12 + 0.02 * chapter;
    }
    const double progress = (level - 1) / 99.0;
    const double base = 0.26 + 0.045 * chapter + 0.3 * progress;
    // Within each ten: a climb to a hard eighth level, then two easier ones.
    static const double step[10] = {-0.06, -0.04, -0.02, 0.0, 0.02, 0.04, 0.07, 0.13, -0.08, -0.1};
    return std::clamp(base + step[(level - 1) % 10], 0.1, 0.9);
}

double targetClearRate(int chapter, int level) {
    const double fall = 0.22; // within a ten, from its first level to its eighth
    auto lastTenTop = [](int c) { return 0.64 - 0.012 * c; };
    const double first = chapter == 0 ? 0.94 : lastTenTop(chapter - 1) + 0.18;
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
    plan.targetDifficulty = targetDifficulty(plan.chapter, plan.level);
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
    setKnobs(r, plan.targetDifficulty);
    return plan;
}

std::optional<CurriculumLevel> makeCurriculumLevel(int number) {
    const LevelPlan plan = planLevel(number);
    Random random(0xBADC0DEull + static_cast<uint64_t>(number) * 7919);
    std::optional<CurriculumLevel> best;
    double bestGap = 1e9;
    for (int k = 0; k < kCandidates * 4 && (k < kCandidates || !best); ++k) {
        LevelRecipe recipe = plan.recipe;
        setKnobs(recipe, plan.targetDifficulty + (random.fraction() - 0.5) * 0.3);
        if (plan.level <= 2) {
            setKnobs(recipe, 0);
        }
        std::optional<GeneratedLevel> generated = generateLevel(recipe, random.next());
        if (!generated) {
            continue;
        }
        generated->level.level = plan.number;
        LevelMeasure measure = measureLevel(generated->level, SolveOptions{kMaxEffort});
        if (measure.verdict != Verdict::Winnable) {
            continue;
        }
        const double gap = std::fabs(measure.difficulty - plan.targetDifficulty);
        if (gap < bestGap) {
            bestGap = gap;
            best = CurriculumLevel{std::move(*generated), measure};
        }
    }
    return best;
}

} // namespace levelgen
