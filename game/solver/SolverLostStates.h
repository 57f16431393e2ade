#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace solver {

// The solver's lost states, by the cards on the table and what else the state holds but the
// deck position, each with the earliest deck position it was lost at. A state lost with the
// deck at k is lost at every later position too: any line from the later one works from the
// earlier one by drawing more at its first draw.
class LostStates {
public:
    static constexpr int kDeckBits = 12, kKeyBits = 64 - kDeckBits;

    // Tables of up to `cards` cards and keys below 2^keyBits fit one 64-bit word a state when
    // they leave room for the deck position: half the memory to go through.
    LostStates(int cards, int keyBits) : cards_(cards), narrow_(cards + keyBits <= kKeyBits) {
        if (narrow_) {
            narrowSlots_.resize(1 << 12);
        } else {
            wideSlots_.resize(1 << 12);
        }
    }

    // `key` must be nonzero and below 2^keyBits, `deckPos` below 2^kDeckBits.
    bool covers(uint64_t present, uint64_t key, int deckPos) const {
        const uint64_t found = narrow_ ? find(narrowSlots_, Narrow{packed(present, key)})->word
                                       : find(wideSlots_, Wide{present, key})->rest;
        return found != 0 && static_cast<int>(found >> kKeyBits) <= deckPos;
    }

    void add(uint64_t present, uint64_t key, int deckPos) {
        const uint64_t deck = static_cast<uint64_t>(deckPos) << kKeyBits;
        const bool added = narrow_ ? addTo(narrowSlots_, Narrow{packed(present, key) | deck})
                                   : addTo(wideSlots_, Wide{present, key | deck});
        count_ += added ? 1 : 0;
    }

private:
    static constexpr uint64_t kKeyMask = (1ull << kKeyBits) - 1;

    // A slot is empty when its last word is 0; the deck position sits in that word's top bits.
    struct Narrow {
        uint64_t word = 0;
        bool empty() const { return word == 0; }
        bool sameState(const Narrow& o) const { return ((word ^ o.word) & kKeyMask) == 0; }
        uint64_t hash() const { return mix(word & kKeyMask, 0); }
        void keepEarlier(const Narrow& o) { word = std::min(word, o.word); }
    };
    struct Wide {
        uint64_t present = 0, rest = 0;
        bool empty() const { return rest == 0; }
        bool sameState(const Wide& o) const {
            return present == o.present && ((rest ^ o.rest) & kKeyMask) == 0;
        }
        uint64_t hash() const { return mix(present, rest & kKeyMask); }
        void keepEarlier(const Wide& o) { rest = std::min(rest, o.rest); }
    };

    uint64_t packed(uint64_t present, uint64_t key) const { return present | key << cards_; }

    static uint64_t mix(uint64_t a, uint64_t b) {
        uint64_t h =
            a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 29);
    }
    template <typename Slots, typename Slot>
    static auto find(Slots& slots, const Slot& state) -> decltype(&slots[0]) {
        const size_t mask = slots.size() - 1;
        for (size_t i = state.hash() & mask;; i = (i + 1) & mask) {
            if (slots[i].empty() || slots[i].sameState(state)) {
                return &slots[i];
            }
        }
    }
    // True when the state is new; otherwise keeps the earlier deck position.
    template <typename Slot> bool addTo(std::vector<Slot>& slots, const Slot& state) {
        if ((count_ + 1) * 2 > slots.size()) {
            std::vector<Slot> bigger(slots.size() * 2);
            for (const Slot& s : slots) {
                if (!s.empty()) {
                    *find(bigger, s) = s;
                }
            }
            slots.swap(bigger);
        }
        Slot* slot = find(slots, state);
        if (slot->empty()) {
            *slot = state;
            return true;
        }
        slot->keepEarlier(state); // same state bits: the smaller deck position
        return false;
    }

    int cards_;
    bool narrow_;
    std::vector<Narrow> narrowSlots_;
    std::vector<Wide> wideSlots_;
    size_t count_ = 0;
};

} // namespace solver
