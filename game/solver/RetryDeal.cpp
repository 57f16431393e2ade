#include "solver/RetryDeal.h"

#include "solver/Solver.h"

#include "common/RandomFraction.h"
#include "data/CLevel.h"
#include "data/CardGeometry.h"
#include "data/CardType.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <array>

namespace solver {

namespace {

// Plain shuffles first, as the deal has always been made; each gets a small budget, as a deal
// that does not win often takes the solver longest to prove so.
constexpr int kPlainShuffles = 6;
constexpr uint64_t kPlainBudget = 4000;
constexpr int kMendedOrders = 50;
constexpr int kMendSteps = 2000;
constexpr uint64_t kMendedBudget = 100000;

int below(int n) {
    const int k = static_cast<int>(randomFraction<double>() * n);
    return k < n ? k : n - 1;
}

int suitOf(int id) {
    return (id - 1) / kRanksPerSuit;
}

// One landing on the foundation along a winning line: the card id, and whether it has to fit
// the card before it (a play) or may be anything (the first card and every draw).
struct Landing {
    int id = 0;
    bool fits = false;
};

std::vector<Landing> landingsOf(const CLevel& file, const std::vector<SolverMove>& line) {
    std::vector<Landing> landings;
    size_t deck = 0;
    if (deck < file.deck.size()) {
        landings.push_back({file.deck[deck], false});
    }
    for (const SolverMove& move : line) {
        if (move.kind == SolverMove::Draw) {
            if (++deck >= file.deck.size()) {
                return {};
            }
            landings.push_back({file.deck[deck], false});
        } else {
            const size_t card = static_cast<size_t>(move.index - 1);
            if (card >= file.cards.size()) {
                return {};
            }
            landings.push_back({file.cards[card].id, true});
        }
    }
    return landings;
}

// Swaps ranks within suits until every play of the line fits the card before it: a shuffle
// mended, not made anew. Each step takes a play that does not fit and makes the swap, of its
// card or the one before it with another card of the same suit, that leaves fewest plays
// unfitting; now and then a random one, so that it does not circle.
class LineRepair {
public:
    explicit LineRepair(const std::vector<Landing>& landings) : landings_(landings) {
        for (size_t j = 0; j < landings.size(); ++j) {
            const int id = landings[j].id;
            if (IsStandardCardId(id) && seen_[static_cast<size_t>(id)]++ < kMaxTimes) {
                at_[static_cast<size_t>(id)].push_back(static_cast<int>(j));
            }
        }
    }

    // Mends `order` in place; true when every play fits.
    bool mend(std::vector<tagCardItem>& order, int maxSteps) {
        order_ = &order;
        int broken = 0;
        for (size_t j = 1; j < landings_.size(); ++j) {
            broken += fits(j) ? 0 : 1;
        }
        for (int step = 0; broken > 0 && step < maxSteps; ++step) {
            const size_t j = someUnfitting(broken);
            int bestA = 0, bestB = 0, bestDelta = 1000, ties = 0;
            const bool wander = randomFraction<double>() < kNoise;
            for (int a : {landings_[j - 1].id, landings_[j].id}) {
                if (!IsStandardCardId(a)) {
                    continue;
                }
                const int first = suitOf(a) * kRanksPerSuit + 1;
                for (int b = first; b < first + kRanksPerSuit; ++b) {
                    if (b == a) {
                        continue;
                    }
                    const int delta = wander ? 0 : swapDelta(a, b);
                    if (delta < bestDelta) {
                        bestDelta = delta, bestA = a, bestB = b, ties = 1;
                    } else if (delta == bestDelta && below(++ties) == 0) {
                        bestA = a, bestB = b;
                    }
                }
            }
            if (!bestA) {
                return false; // nothing to swap: the line's own cards cannot move
            }
            broken += wander ? swapDelta(bestA, bestB) : bestDelta;
            swap(bestA, bestB);
        }
        return broken == 0;
    }

private:
    static constexpr int kMaxTimes = 4;
    static constexpr double kNoise = 0.15;

    int valueOf(int id) const {
        return IsStandardCardId(id) ? (*order_)[static_cast<size_t>(id - 1)].value : 1;
    }
    bool fits(size_t j) const {
        return !landings_[j].fits ||
               CardGeometry::adjacentRanks(valueOf(landings_[j - 1].id), valueOf(landings_[j].id));
    }
    size_t someUnfitting(int broken) const {
        int k = below(broken);
        for (size_t j = 1; j < landings_.size(); ++j) {
            if (!fits(j) && k-- == 0) {
                return j;
            }
        }
        return 1;
    }
    void swap(int a, int b) {
        std::swap((*order_)[static_cast<size_t>(a - 1)].value,
                  (*order_)[static_cast<size_t>(b - 1)].value);
    }
    // Unfitting plays among those the two cards take part in, after the swap less before it.
    int swapDelta(int a, int b) {
        size_t touched[4 * kMaxTimes];
        int count = 0;
        for (int id : {a, b}) {
            for (int j : at_[static_cast<size_t>(id)]) {
                for (size_t k : {static_cast<size_t>(j), static_cast<size_t>(j) + 1}) {
                    if (k >= 1 && k < landings_.size() &&
                        std::find(touched, touched + count, k) == touched + count) {
                        touched[count++] = k;
                    }
                }
            }
        }
        int before = 0, after = 0;
        for (int i = 0; i < count; ++i) {
            before += fits(touched[i]) ? 0 : 1;
        }
        swap(a, b);
        for (int i = 0; i < count; ++i) {
            after += fits(touched[i]) ? 0 : 1;
        }
        swap(a, b);
        return after - before;
    }

    const std::vector<Landing>& landings_;
    std::array<std::vector<int>, kLastStandardCardId + 1> at_;
    std::array<int, kLastStandardCardId + 1> seen_{};
    std::vector<tagCardItem>* order_ = nullptr;
};

// The file's deal with every rank turned round the ring the same way (Ace and King adjacent):
// every play fits as it did, so the deal wins as the file's does.
std::vector<tagCardItem> turnedRanks(int shift, bool mirrored) {
    std::vector<tagCardItem> order(static_cast<size_t>(kLastStandardCardId));
    for (int id = kFirstStandardCardId; id <= kLastStandardCardId; ++id) {
        const tagCardItem sorted = CCardInfoManager::SortedCard(id);
        const int r = mirrored ? kRanksPerSuit + 1 - sorted.value : sorted.value;
        order[static_cast<size_t>(id - 1)] = {sorted.type, (r - 1 + shift) % kRanksPerSuit + 1};
    }
    return order;
}

bool wins(const TableModel& model, uint64_t budget) {
    return solve(model, SolveOptions{budget}).verdict == Verdict::Winnable;
}

} // namespace

void dealValues(const CLevel& file, const std::vector<tagCardItem>& order, TableModel& model) {
    auto valueOf = [&](int id) {
        return IsStandardCardId(id) && static_cast<size_t>(id) <= order.size()
                   ? order[static_cast<size_t>(id - 1)].value
                   : 1;
    };
    for (size_t i = 0; i < model.cards.size() && i < file.cards.size(); ++i) {
        model.cards[i].value = valueOf(file.cards[i].id);
    }
    for (size_t k = 0; k < model.deck.size() && k < file.deck.size(); ++k) {
        model.deck[k] = valueOf(file.deck[k]);
    }
}

bool sameDeal(const CLevel& file, const std::vector<tagCardItem>& a,
              const std::vector<tagCardItem>& b) {
    auto same = [&](int id) {
        if (!IsStandardCardId(id)) {
            return true;
        }
        const size_t k = static_cast<size_t>(id - 1);
        return k >= a.size() || k >= b.size() || a[k].value == b[k].value;
    };
    for (const CCardInfo& card : file.cards) {
        if (!same(card.id)) {
            return false;
        }
    }
    for (int id : file.deck) {
        if (!same(id)) {
            return false;
        }
    }
    return true;
}

RetryDealResult shuffleWinnable(CCardInfoManager& manager, const CLevel& file, DesignSize size,
                                RetrySeeding seeding) {
    RetryDealResult result;
    const std::vector<tagCardItem> before = manager.Order();
    if (seeding == RetrySeeding::Clock) {
        manager.Shuffle();
    } else {
        manager.ShuffleRanks();
    }
    TableModel model = buildTableModel(file, size);
    if (model.tooLarge || model.deck.empty()) {
        return result;
    }
    for (;;) {
        ++result.shuffles;
        if (!sameDeal(file, before, manager.Order())) {
            dealValues(file, manager.Order(), model);
            if (wins(model, kPlainBudget)) {
                result.winnable = true;
                return result;
            }
        }
        if (result.shuffles == kPlainShuffles) {
            break;
        }
        manager.ShuffleRanks();
    }

    // Plain shuffles rarely win here. The file's own deal shows a line of plays and draws that
    // clears the table; the last shuffle is mended until that line fits it.
    TableModel fileModel = buildTableModel(file, size);
    const SolveResult own = solve(fileModel);
    if (own.verdict != Verdict::Winnable) {
        engine::log("solver::shuffleWinnable level %d has no winning line to deal along",
                    file.level);
        return result;
    }
    const std::vector<Landing> landings = landingsOf(file, own.line);
    LineRepair repair(landings);
    std::vector<tagCardItem> order = manager.Order();
    while (result.mended < kMendedOrders) {
        ++result.mended;
        if (repair.mend(order, kMendSteps) && !sameDeal(file, before, order)) {
            dealValues(file, order, model);
            if (wins(model, kMendedBudget) && manager.SetOrder(order)) {
                result.winnable = true;
                return result;
            }
        }
        manager.ShuffleRanks();
        order = manager.Order();
    }
    // Never seen to come to this: the file's deal turned round the ring.
    for (int k = 0; k < 26; ++k) {
        const int pick = 1 + below(25);
        order = turnedRanks(pick % 13, pick >= 13);
        dealValues(file, order, model);
        if (!sameDeal(file, before, order) && wins(model, kMendedBudget) &&
            manager.SetOrder(order)) {
            result.winnable = true;
            result.turned = true;
            return result;
        }
    }
    engine::log("solver::shuffleWinnable level %d kept a shuffle the solver could not win",
                file.level);
    return result;
}

} // namespace solver
