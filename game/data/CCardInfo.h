#pragma once

#include <cstdint>
#include <set>

// One table card as a level file gives it.
class CCardInfo {
public:
    int32_t x = 0; // level units, 500 is the screen centre
    int32_t y = 0; // level units growing downwards, 376 is the screen centre
    int32_t r = 0; // degrees, clockwise
    int32_t id = 0;
    int32_t prop = 0;  // PropKind, already mapped from the file code
    int32_t index = 0; // position in the file's "cards" array from 1: the card's identity
    int32_t reserved = 0;
    std::set<int32_t> covers;

    CCardInfo() = default;
    CCardInfo(int32_t x, int32_t y, int32_t r, int32_t id, int32_t prop, int32_t index);
};
