#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The solver's lost states, by the cards on the table and what else the state holds but the
// deck position, each with the earliest deck position it was lost at. A state lost with the
// deck at k is lost at every later position too: any line from the later one works from the
// earlier one by drawing more at its first draw.
class LostStates {
public:
    static constexpr int kDeckBits = 12, kKeyBits = 64 - kDeckBits;

    LostStates() : slots_(1 << 12) {}

    // `key` must be nonzero and below 2^kKeyBits, `deckPos` below 2^kDeckBits.
    bool covers(uint64_t present, uint64_t key, int deckPos) const {
        const Slot* slot = find(slots_, present, key);
        return slot->rest != 0 && static_cast<int>(slot->rest >> kKeyBits) <= deckPos;
    }

    void add(uint64_t present, uint64_t key, int deckPos) {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        if (addTo(slots_, present, key | static_cast<uint64_t>(deckPos) << kKeyBits))
            ++count_;
    }

private:
    struct Slot {
        uint64_t present = 0;
        uint64_t rest = 0; // the key, the deck position in the top bits; 0 when empty
    };
    static constexpr uint64_t kKeyMask = (1ull << kKeyBits) - 1;

    static uint64_t hash(uint64_t present, uint64_t key) {
        uint64_t h =
            present * 0x9E3779B97F4A7C15ull ^ (key + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 29);
    }
    template <typename Slots>
    static auto find(Slots& slots, uint64_t present, uint64_t key) -> decltype(&slots[0]) {
        const size_t mask = slots.size() - 1;
        for (size_t i = hash(present, key) & mask;; i = (i + 1) & mask)
            if (slots[i].rest == 0 ||
                (slots[i].present == present && (slots[i].rest & kKeyMask) == key))
                return &slots[i];
    }
    // True when the key is new; otherwise keeps the earlier deck position.
    static bool addTo(std::vector<Slot>& slots, uint64_t present, uint64_t rest) {
        Slot* slot = find(slots, present, rest & kKeyMask);
        if (slot->rest == 0) {
            *slot = {present, rest};
            return true;
        }
        slot->rest = std::min(slot->rest, rest); // same key bits: the smaller deck position
        return false;
    }
    void grow() {
        std::vector<Slot> bigger(slots_.size() * 2);
        for (const Slot& s : slots_)
            if (s.rest != 0)
                addTo(bigger, s.present, s.rest);
        slots_.swap(bigger);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};
