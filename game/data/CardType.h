#pragma once

#include <cstdint>

// What picture a card shows and how it behaves. Kinds below 5 are playing cards (turned face up
// when uncovered); the hammer and the sword leave the table by themselves when uncovered.
enum CardType : int32_t {
    CARD_TYPE_SUIT_0 = 0,
    CARD_TYPE_SUIT_1 = 1,
    CARD_TYPE_SUIT_2 = 2,
    CARD_TYPE_SUIT_3 = 3,
    CARD_TYPE_HAMMER = 105,
    CARD_TYPE_SWORD = 201,
};

// Kinds at or above this are special cards.
constexpr int32_t kFirstSpecialCardType = 5;

// The obstacle a table card carries (its prop), after mapping the level file's codes.
enum PropKind : int32_t {
    PROP_NONE = 0,
    PROP_ROCK = 1,
    PROP_ICE = 2,
    PROP_SNOW = 3,
    PROP_IVY = 4,
    PROP_OPEN = 5,
    PROP_RED_ICE = 6,
    PROP_RED_SNOW = 7,
    PROP_IVY_COPY = 8, // run time only: the copy of an ivy card flying to the foundation
};

// The level file's own obstacle codes.
enum PropFileCode : int32_t {
    PROP_CODE_ROCK = 32,
    PROP_CODE_ICE = 41,
    PROP_CODE_SNOW = 31,
    PROP_CODE_IVY = 22,
    PROP_CODE_OPEN = 42,
    PROP_CODE_RED_ICE = 33,
    PROP_CODE_RED_SNOW = 43,
};

// Card ids in a level file: 1 to 52 pick a standard card, 105 the hammer, 201 sword number 1.
constexpr int32_t kFirstStandardCardId = 1;
constexpr int32_t kLastStandardCardId = 52;
constexpr int32_t kHammerCardId = 105;
constexpr int32_t kSwordCardId = 201;

constexpr int32_t kRanksPerSuit = 13;

inline PropKind PropKindFromFileCode(int32_t code) {
    switch (code) {
    case PROP_CODE_ROCK:
        return PROP_ROCK;
    case PROP_CODE_ICE:
        return PROP_ICE;
    case PROP_CODE_SNOW:
        return PROP_SNOW;
    case PROP_CODE_IVY:
        return PROP_IVY;
    case PROP_CODE_OPEN:
        return PROP_OPEN;
    case PROP_CODE_RED_ICE:
        return PROP_RED_ICE;
    case PROP_CODE_RED_SNOW:
        return PROP_RED_SNOW;
    default:
        return PROP_NONE;
    }
}

// The inverse, for tools that write level files; kinds without a code write 0.
inline int32_t PropFileCodeFromKind(int32_t kind) {
    switch (kind) {
    case PROP_ROCK:
        return PROP_CODE_ROCK;
    case PROP_ICE:
        return PROP_CODE_ICE;
    case PROP_SNOW:
        return PROP_CODE_SNOW;
    case PROP_IVY:
        return PROP_CODE_IVY;
    case PROP_OPEN:
        return PROP_CODE_OPEN;
    case PROP_RED_ICE:
        return PROP_CODE_RED_ICE;
    case PROP_RED_SNOW:
        return PROP_CODE_RED_SNOW;
    default:
        return 0;
    }
}

inline bool IsStandardCardId(int32_t id) {
    return id >= kFirstStandardCardId && id <= kLastStandardCardId;
}
inline bool IsTableCardId(int32_t id) {
    return IsStandardCardId(id) || id == kHammerCardId || id == kSwordCardId;
}
