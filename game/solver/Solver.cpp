#include "solver/Solver.h"

#include "solver/Rules.h"
#include "solver/SolverLostStates.h"
#include "solver/SolverRankBound.h"

#include <algorithm>
#include <bit>

namespace solver {

namespace {

// The baseline x86-64 target has no population count instruction, and std::popcount becomes a
// library call in the solver's innermost loop.
inline int countCards(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// A state of the search: the rules' state and the plays still to make of each rank.
struct Node {
    TableState state;
    int16_t need[16] = {};  // by rank slot
    uint64_t uncovered = 0; // cards on the table nothing lies on
};

class Search {
public:
    static constexpr size_t kMaxDeck = (1 << LostStates::kDeckBits) - 1, kMaxIvy = 47;

    Search(const TableModel& model, SolveOptions options)
        : model_(model), options_(options),
          lost_(static_cast<int>(model.cards.size()), 5 + std::popcount(model.ivyMask)) {
        // Cards whose presence holds nothing back but what they cover.
        inertMask_ = model.allCards() &
                     ~(model.ivyMask | model.iceMask | model.redIceMask | model.specialMask);
        for (size_t i = 0; i < model.cards.size(); ++i) {
            if (model.ivyMask & (1ull << i)) {
                ivyBits_.push_back(static_cast<int>(i));
            }
            if (!(model.specialMask & (1ull << i))) {
                rankMask_[rankSlot(model.cards[i].value)] |= 1ull << i;
                for (int v = 1; v <= 13; ++v) {
                    if (CardGeometry::adjacentRanks(v, model.cards[i].value)) {
                        cardsFitting_[v] |= 1ull << i;
                    }
                }
            }
        }
        for (int v = 1; v <= 13; ++v) {
            slotOf_[v] = rankSlot(v);
        }
        // Deck cards of each rank (by slot) still to come after each position.
        deckLeft_.assign((model.deck.size() + 1) * 16, 0);
        for (size_t k = model.deck.size(); k-- > 0;) {
            std::copy_n(&deckLeft_[(k + 1) * 16], 16, &deckLeft_[k * 16]);
            if (k + 1 < model.deck.size()) {
                ++deckLeft_[k * 16 + static_cast<size_t>(slotOf_[model.deck[k + 1]])];
            }
        }
    }

    SolveResult run(const TableState& from) {
        SolveResult result;
        // Beyond what the packed state holds the answer is not known.
        if (model_.tooLarge || model_.deck.size() > kMaxDeck || ivyBits_.size() > kMaxIvy) {
            return result;
        }
        if (cleared(from)) {
            result.verdict = Verdict::Winnable;
            return result;
        }
        if (model_.deck.empty() || (model_.stuckMask & from.present) != 0 || from.deckPos < 0 ||
            static_cast<size_t>(from.deckPos) >= model_.deck.size()) {
            result.verdict = Verdict::Unwinnable;
            return result;
        }
        Node start; // a state's children are counted by it (see expand), the start here
        start.state = from;
        start.uncovered = uncoveredAmong(start.state.present, start.state.present);
        for (int r = 0; r < 13; ++r) { // by slot
            const uint64_t ivyLeft = model_.ivyMask & start.state.present & ~start.state.ivyUsed;
            start.need[r] = static_cast<int16_t>(countCards(start.state.present & rankMask_[r]) +
                                                 countCards(ivyLeft & rankMask_[r]));
        }
        int16_t fresh[16];
        std::copy_n(&deckLeft_[static_cast<size_t>(from.deckPos) * 16], 16, fresh);
        ++fresh[slotOf_[start.state.foundation]];
        const bool won = RankCount(start.need, fresh).worstRun() <= 0 && dfs(start);
        result.nodes = nodes_;
        if (won) {
            result.verdict = Verdict::Winnable;
            std::reverse(line_.begin(), line_.end());
            result.line = std::move(line_);
        } else {
            result.verdict = aborted_ ? Verdict::Unknown : Verdict::Unwinnable;
        }
        return result;
    }

private:
    // Everything of a state but the cards on the table and the deck position; never 0. The
    // foundation matters only by the cards it lets play next, so foundations that let the same
    // ones play share a key: when only one of its neighbouring ranks is free to play, the key
    // holds that rank; when none is, the state can only draw.
    uint64_t keyOf(const Node& node) const {
        const TableState& s = node.state;
        uint64_t ivy = 0;
        for (size_t k = 0; k < ivyBits_.size(); ++k) {
            if (s.ivyUsed & (1ull << ivyBits_[k])) {
                ivy |= 1ull << k;
            }
        }
        const uint64_t playable = node.uncovered & ~heldCards(model_, s);
        const int below = s.foundation == 1 ? 13 : s.foundation - 1;
        const int above = s.foundation == 13 ? 1 : s.foundation + 1;
        const bool belowFree = playable & rankMask_[slotOf_[below]];
        const bool aboveFree = playable & rankMask_[slotOf_[above]];
        const int foundation = belowFree && aboveFree ? s.foundation
                               : belowFree            ? 14 + below
                               : aboveFree            ? 14 + above
                                                      : 28;
        return ivy << 5 | static_cast<uint64_t>(foundation);
    }

    bool dfs(const Node& node) {
        const TableState& s = node.state;
        if (cleared(s)) {
            return true;
        }
        if (aborted_) {
            return false;
        }
        const uint64_t key = keyOf(node);
        if (lost_.covers(s.present, key, s.deckPos)) {
            return false;
        }
        if (expand(node)) {
            return true;
        }
        if (!aborted_) {
            lost_.add(s.present, key, s.deckPos);
        }
        return false;
    }

    // Whether a winning line starts here; false when the budget ran out too.
    bool expand(const Node& node) {
        if (options_.maxNodes && nodes_ >= options_.maxNodes) {
            aborted_ = true;
            return false;
        }
        ++nodes_;
        const TableState& s = node.state;
        // Every move lands something on the foundation of now, so each child counts as this
        // state does with the foundation used up: a draw exactly so, a play with one play of its
        // rank fewer, which takes one from the excess of the runs holding its slot.
        const RankCount count(node.need, &deckLeft_[static_cast<size_t>(s.deckPos) * 16]);
        const int worst = count.worstRun();
        if (worst > 1) {
            return false; // lost: no child passes
        }
        bool slotPasses[13];
        if (worst == 1) {
            for (int v : {s.foundation == 1 ? 13 : s.foundation - 1,
                          s.foundation == 13 ? 1 : s.foundation + 1}) {
                slotPasses[slotOf_[v]] = count.worstRunWithout(slotOf_[v]) <= 0;
            }
        }
        Candidate candidates[TableModel::kMaxCards];
        const int plays = playsInOrder(node, candidates);
        for (int k = 0; k < plays; ++k) {
            const int i = candidates[k].card;
            const TableModel::Card& card = model_.cards[static_cast<size_t>(i)];
            if (worst == 1 && !slotPasses[slotOf_[card.value]]) {
                continue;
            }
            Node next = node;
            playCard(model_, next.state, i, card.value);
            next.uncovered = uncoveredAfter(node, next.state.present);
            --next.need[slotOf_[card.value]];
            if (dfs(next)) {
                line_.push_back({SolverMove::Play, card.index});
                return true;
            }
        }
        if (worst <= 0 && canDraw(model_, s)) {
            Node next = node;
            drawCard(model_, next.state);
            if (dfs(next)) {
                line_.push_back({SolverMove::Draw, 0});
                return true;
            }
        }
        return false;
    }

    uint64_t uncoveredAmong(uint64_t cards, uint64_t present) const {
        uint64_t result = 0;
        for (uint64_t rest = cards; rest; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            if ((model_.cards[static_cast<size_t>(i)].coveredBy & present) == 0) {
                result |= 1ull << i;
            }
        }
        return result;
    }

    // Only what lay under the cards that left can have come uncovered.
    uint64_t uncoveredAfter(const Node& before, uint64_t present) const {
        uint64_t under = 0;
        for (uint64_t gone = before.state.present & ~present; gone; gone &= gone - 1) {
            under |= model_.cards[static_cast<size_t>(std::countr_zero(gone))].covers;
        }
        return (before.uncovered & present) | uncoveredAmong(under & present, present);
    }

    struct Candidate {
        int card;
        int score;
    };

    // The plays worth trying, those that uncover most and keep runs going first.
    int playsInOrder(const Node& node, Candidate* candidates) const {
        const TableState& s = node.state;
        int count = 0;
        const uint64_t playable = node.uncovered & ~heldCards(model_, s);
        for (uint64_t rest = playable & cardsFitting_[s.foundation]; rest; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            const auto& card = model_.cards[static_cast<size_t>(i)];
            int score = 0;
            for (uint64_t under = card.covers & s.present; under; under &= under - 1) {
                const int j = std::countr_zero(under);
                if ((model_.cards[static_cast<size_t>(j)].coveredBy & s.present) == (1ull << i)) {
                    score += 2;
                }
            }
            if (model_.ivyMask & (1ull << i) && !(s.ivyUsed & (1ull << i))) {
                score -= 1;
            }
            if ((model_.iceMask | model_.redIceMask) & (1ull << i)) {
                score += 1;
            }
            // Runs: the plays this one leaves open among the cards already free.
            score += countCards(playable & ~(1ull << i) & cardsFitting_[card.value]);
            candidates[count++] = {i, score};
        }
        count = dropDominated(s, candidates, count);
        // Few enough for an insertion sort; stable, so ties keep the table's order.
        for (int k = 1; k < count; ++k) {
            for (int m = k; m > 0 && candidates[m - 1].score < candidates[m].score; --m) {
                std::swap(candidates[m - 1], candidates[m]);
            }
        }
        return count;
    }

    // Of two fitting cards of one value, A and B, playing A is never better than playing B when
    // A holds nothing back and every card A lies on lies under B too: any line after A works
    // after B with the two swapped, as nothing A covers could be played before B anyway, and B
    // may have freed cards meanwhile. Cards are dropped one by one, each for one still kept,
    // so every value keeps a card.
    int dropDominated(const TableState& s, Candidate* candidates, int count) const {
        auto leaves = [&](int i) { // played once, it is gone
            return !((model_.ivyMask & ~s.ivyUsed) >> i & 1);
        };
        bool dropped[TableModel::kMaxCards] = {};
        for (int k = 0; k < count; ++k) {
            const int a = candidates[k].card;
            const TableModel::Card& cardA = model_.cards[static_cast<size_t>(a)];
            if (!(inertMask_ >> a & 1)) {
                continue;
            }
            for (int m = 0; m < count && !dropped[k]; ++m) {
                const int b = candidates[m].card;
                const TableModel::Card& cardB = model_.cards[static_cast<size_t>(b)];
                dropped[k] = m != k && !dropped[m] && cardB.value == cardA.value && leaves(b) &&
                             (cardA.covers & s.present & ~cardB.covers) == 0;
            }
        }
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            if (!dropped[k]) {
                candidates[kept++] = candidates[k];
            }
        }
        return kept;
    }

    const TableModel& model_;
    SolveOptions options_;
    uint64_t cardsFitting_[14] = {};
    uint64_t rankMask_[13] = {}; // by slot
    int slotOf_[14] = {};
    uint64_t inertMask_ = 0;
    std::vector<int16_t> deckLeft_; // 16 counts (by rank slot, 3 unused) per deck position
    std::vector<int> ivyBits_;
    LostStates lost_;
    std::vector<SolverMove> line_;
    uint64_t nodes_ = 0;
    bool aborted_ = false;
};

} // namespace

SolveResult solve(const TableModel& model, SolveOptions options) {
    return Search(model, options).run(initialState(model));
}

SolveResult solveFrom(const TableModel& model, const TableState& state, SolveOptions options) {
    return Search(model, options).run(state);
}

SolveResult solve(const CLevel& level, DesignSize size, SolveOptions options) {
    return solve(buildTableModel(level, size), options);
}

} // namespace solver
