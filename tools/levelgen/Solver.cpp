#include "Solver.h"

#include "Rules.h"

#include <algorithm>
#include <bit>

namespace {

// Open-addressing set of packed states.
class StateSet {
public:
    StateSet() { slots_.resize(1 << 12); }

    // True when the key was not there before.
    bool insert(uint64_t a, uint64_t b) {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        if (insertInto(slots_, a, b)) {
            ++count_;
            return true;
        }
        return false;
    }

private:
    struct Slot {
        uint64_t a = 0, b = 0; // b is never 0 for a stored key (see pack)
    };
    static uint64_t hash(uint64_t a, uint64_t b) {
        uint64_t h =
            a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 29);
    }
    static bool insertInto(std::vector<Slot>& slots, uint64_t a, uint64_t b) {
        const size_t mask = slots.size() - 1;
        for (size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
            if (slots[i].b == 0) {
                slots[i] = {a, b};
                return true;
            }
            if (slots[i].a == a && slots[i].b == b)
                return false;
        }
    }
    void grow() {
        std::vector<Slot> bigger(slots_.size() * 2);
        for (const Slot& s : slots_)
            if (s.b != 0)
                insertInto(bigger, s.a, s.b);
        slots_.swap(bigger);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

class Search {
public:
    static constexpr size_t kMaxDeck = 0xFFF, kMaxIvy = 48;

    Search(const TableModel& model, SolveOptions options) : model_(model), options_(options) {
        for (size_t i = 0; i < model.cards.size(); ++i) {
            if (model.ivyMask & (1ull << i))
                ivyBits_.push_back(static_cast<int>(i));
            if (!(model.specialMask & (1ull << i)))
                for (int v = 1; v <= 13; ++v)
                    if (Adjacent(v, model.cards[i].value))
                        cardsFitting_[v] |= 1ull << i;
        }
        // Values still to come from the deck after each position.
        deckAfter_.assign(model.deck.size() + 1, 0);
        for (size_t k = model.deck.size(); k-- > 0;)
            deckAfter_[k] =
                deckAfter_[k + 1] | (k + 1 < model.deck.size() ? 1u << model.deck[k + 1] : 0u);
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
        return ivy << 16 | static_cast<uint64_t>(s.deckPos & 0xFFF) << 4 |
               static_cast<uint64_t>(s.foundation & 0xF);
    }

    bool dfs(const TableState& s) {
        if (Cleared(s))
            return true;
        if (aborted_)
            return false;
        if (!visited_.insert(s.present, packB(s)))
            return false;
        if (options_.maxNodes && nodes_ >= options_.maxNodes) {
            aborted_ = true;
            return false;
        }
        ++nodes_;
        if (hopeless(s))
            return false;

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

    // A card left on the table with nothing that could ever lie under it on the foundation: no
    // fitting value in the rest of the deck, on the foundation now, or among the other cards.
    bool hopeless(const TableState& s) const {
        const uint32_t deckValues = deckAfter_[static_cast<size_t>(s.deckPos)];
        for (uint64_t rest = s.present & ~model_.specialMask; rest; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            const int v = model_.cards[static_cast<size_t>(i)].value;
            if (Adjacent(v, s.foundation))
                continue;
            const uint32_t fitting = (1u << (v == 13 ? 1 : v + 1)) | (1u << (v == 1 ? 13 : v - 1));
            if (deckValues & fitting)
                continue;
            if (s.present & ~(1ull << i) & cardsFitting_[v])
                continue;
            return true;
        }
        return false;
    }

    const TableModel& model_;
    SolveOptions options_;
    uint64_t cardsFitting_[14] = {};
    std::vector<uint32_t> deckAfter_;
    std::vector<int> ivyBits_;
    StateSet visited_;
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
