#include "Solver.h"

#include "Rules.h"

#include <algorithm>
#include <bit>

namespace {

// Lost states by what they share apart from the deck position, each with the earliest deck
// position it was lost at. A state lost with the deck at k is lost at every later position too:
// from the earlier one, the later line works by drawing more at its first draw.
class LostStates {
public:
    LostStates() { slots_.resize(1 << 12); }

    bool covers(uint64_t a, uint64_t b, int deckPos) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
            if (slots_[i].b == 0)
                return false;
            if (slots_[i].a == a && slots_[i].b == b)
                return slots_[i].deckPos <= deckPos;
        }
    }

    void add(uint64_t a, uint64_t b, int deckPos) {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        if (addTo(slots_, a, b, deckPos))
            ++count_;
    }

private:
    struct Slot {
        uint64_t a = 0, b = 0; // b is never 0 for a stored key (see pack)
        int deckPos = 0;
    };
    static uint64_t hash(uint64_t a, uint64_t b) {
        uint64_t h =
            a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 29);
    }
    // True when the key is new.
    static bool addTo(std::vector<Slot>& slots, uint64_t a, uint64_t b, int deckPos) {
        const size_t mask = slots.size() - 1;
        for (size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
            if (slots[i].b == 0) {
                slots[i] = {a, b, deckPos};
                return true;
            }
            if (slots[i].a == a && slots[i].b == b) {
                slots[i].deckPos = std::min(slots[i].deckPos, deckPos);
                return false;
            }
        }
    }
    void grow() {
        std::vector<Slot> bigger(slots_.size() * 2);
        for (const Slot& s : slots_)
            if (s.b != 0)
                addTo(bigger, s.a, s.b, s.deckPos);
        slots_.swap(bigger);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

class Search {
public:
    static constexpr size_t kMaxDeck = 0xFFF, kMaxIvy = 48;

    Search(const TableModel& model, SolveOptions options) : model_(model), options_(options) {
        // Cards whose presence holds nothing back but what they cover.
        inertMask_ = model.allCards() &
                     ~(model.ivyMask | model.iceMask | model.redIceMask | model.specialMask);
        for (size_t i = 0; i < model.cards.size(); ++i) {
            if (model.ivyMask & (1ull << i))
                ivyBits_.push_back(static_cast<int>(i));
            if (!(model.specialMask & (1ull << i)))
                for (int v = 1; v <= 13; ++v)
                    if (Adjacent(v, model.cards[i].value))
                        cardsFitting_[v] |= 1ull << i;
        }
        for (size_t i = 0; i < model.cards.size(); ++i)
            if (!(model.specialMask & (1ull << i)))
                rankMask_[model.cards[i].value - 1] |= 1ull << i;
        // Deck cards of each rank still to come after each position.
        deckLeft_.assign((model.deck.size() + 1) * 13, 0);
        for (size_t k = model.deck.size(); k-- > 0;)
            for (int r = 0; r < 13; ++r)
                deckLeft_[k * 13 + r] = static_cast<uint16_t>(
                    deckLeft_[(k + 1) * 13 + r] +
                    (k + 1 < model.deck.size() && model.deck[k + 1] == r + 1 ? 1 : 0));
    }

    SolveResult run() {
        SolveResult result;
        // Beyond what the packed state holds the answer is not known.
        if (model_.tooLarge || model_.deck.size() > kMaxDeck || ivyBits_.size() > kMaxIvy)
            return result;
        if (model_.deck.empty() || model_.stuckMask != 0) {
            result.verdict = Verdict::Unwinnable;
            return result;
        }
        TableState start = InitialState(model_);
        const bool won = dfs(start);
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
    uint64_t packB(const TableState& s) const {
        uint64_t ivy = 0;
        for (size_t k = 0; k < ivyBits_.size(); ++k)
            if (s.ivyUsed & (1ull << ivyBits_[k]))
                ivy |= 1ull << k;
        // The foundation is 1-13, so b is never 0.
        return ivy << 4 | static_cast<uint64_t>(s.foundation & 0xF);
    }

    bool dfs(const TableState& s) {
        if (Cleared(s))
            return true;
        if (aborted_)
            return false;
        const uint64_t b = packB(s);
        if (lost_.covers(s.present, b, s.deckPos))
            return false;
        if (expand(s))
            return true;
        if (!aborted_)
            lost_.add(s.present, b, s.deckPos);
        return false;
    }

    // Whether a winning line starts here; false when the budget ran out too.
    bool expand(const TableState& s) {
        if (options_.maxNodes && nodes_ >= options_.maxNodes) {
            aborted_ = true;
            return false;
        }
        ++nodes_;
        if (!ranksCanChain(s))
            return false; // lost

        // Plays that fit, the ones uncovering most first; a draw last.
        struct Candidate {
            int card;
            int score;
        };
        Candidate candidates[TableModel::kMaxCards];
        int count = 0;
        const uint64_t playable = PlayableCards(model_, s);
        for (uint64_t rest = playable; rest; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            const auto& card = model_.cards[static_cast<size_t>(i)];
            if (!Adjacent(card.value, s.foundation))
                continue;
            int score = 0;
            for (uint64_t under = card.covers & s.present; under; under &= under - 1) {
                const int j = std::countr_zero(under);
                if ((model_.cards[static_cast<size_t>(j)].coveredBy & s.present) == (1ull << i))
                    score += 2;
            }
            if (model_.ivyMask & (1ull << i) && !(s.ivyUsed & (1ull << i)))
                score -= 1;
            if ((model_.iceMask | model_.redIceMask) & (1ull << i))
                score += 1;
            // Runs: the plays this one leaves open among the cards already free.
            score += std::popcount(playable & ~(1ull << i) & cardsFitting_[card.value]);
            candidates[count++] = {i, score};
        }
        count = dropDominated(s, candidates, count);
        std::sort(candidates, candidates + count,
                  [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        for (int k = 0; k < count; ++k) {
            TableState next = s;
            const int i = candidates[k].card;
            PlayCard(model_, next, i, model_.cards[static_cast<size_t>(i)].value);
            if (dfs(next)) {
                line_.push_back({SolverMove::Play, model_.cards[static_cast<size_t>(i)].index});
                return true;
            }
        }
        if (CanDraw(model_, s)) {
            TableState next = s;
            DrawCard(model_, next);
            if (dfs(next)) {
                line_.push_back({SolverMove::Draw, 0});
                return true;
            }
        }
        return false;
    }

    // Of two fitting cards of one value, playing one that covers nothing (and holds nothing
    // back) is never better than playing the other: every line after it works after the other
    // with the two swapped, and the other may have freed cards meanwhile. Keeps one of each
    // value at least.
    template <typename Candidate>
    int dropDominated(const TableState& s, Candidate* candidates, int count) const {
        auto idle = [&](int i) {
            return (inertMask_ >> i & 1) &&
                   (model_.cards[static_cast<size_t>(i)].covers & s.present) == 0;
        };
        auto leaves = [&](int i) { // played once, it is gone
            return !((model_.ivyMask & ~s.ivyUsed) >> i & 1);
        };
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const int a = candidates[k].card;
            bool dominated = false;
            if (idle(a))
                for (int m = 0; m < count && !dominated; ++m) {
                    const int b = candidates[m].card;
                    dominated = m != k &&
                                model_.cards[static_cast<size_t>(b)].value ==
                                    model_.cards[static_cast<size_t>(a)].value &&
                                leaves(b) && (!idle(b) || b < a);
                }
            if (!dominated)
                candidates[kept++] = candidates[k];
        }
        return kept;
    }

    // Every play lands on something of a neighbouring value that is used once: the card played
    // before it, a deck card just drawn, or the foundation of now. Ranks are rungs of a ring where
    // a card's neighbours are the two ranks beside it; by Hall's rule the cards of any run of
    // every other rank (r, r + 2, ..) must be no more than what lies on the ranks between and
    // around them. Ivy not yet played counts twice, both as a play and as what it leaves.
    bool ranksCanChain(const TableState& s) const {
        int need[13], give[13];
        const uint64_t twice = s.present & model_.ivyMask & ~s.ivyUsed;
        const uint16_t* deck = &deckLeft_[static_cast<size_t>(s.deckPos) * 13];
        for (int r = 0; r < 13; ++r) {
            need[r] = std::popcount(s.present & rankMask_[r]) + std::popcount(twice & rankMask_[r]);
            give[r] = need[r] + deck[r];
        }
        give[s.foundation - 1] += 1;
        // Each block of neighbouring ranks still on the table is entered from outside.
        for (int lo = 0; lo < 13; ++lo) {
            if (!need[lo] || need[(lo + 12) % 13])
                continue; // not a block's lowest rank
            int length = 1;
            while (length < 13 && need[(lo + length) % 13])
                ++length;
            bool entered = false;
            for (int k = -1; k <= length && k < 12; ++k)
                entered = entered || give[(lo + k + 13) % 13] > need[(lo + k + 13) % 13];
            if (!entered)
                return false;
        }
        for (int start = 0; start < 13; ++start) {
            int demand = 0, supply = give[(start + 12) % 13];
            for (int len = 0, r = start; len < 12; ++len, r = (r + 2) % 13) {
                demand += need[r];
                supply += give[(r + 1) % 13];
                if (demand > supply)
                    return false;
            }
        }
        return true;
    }

    const TableModel& model_;
    SolveOptions options_;
    uint64_t cardsFitting_[14] = {};
    uint64_t inertMask_ = 0;
    uint64_t rankMask_[13] = {};
    std::vector<uint16_t> deckLeft_; // 13 counts per deck position
    std::vector<int> ivyBits_;
    LostStates lost_;
    std::vector<SolverMove> line_;
    uint64_t nodes_ = 0;
    bool aborted_ = false;
};

} // namespace

SolveResult solve(const TableModel& model, SolveOptions options) {
    return Search(model, options).run();
}

SolveResult solve(const CLevel& level, DesignSize size, SolveOptions options) {
    return solve(BuildTableModel(level, size), options);
}
