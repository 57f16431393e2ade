#pragma once

#include <algorithm>
#include <cstdint>

// A table card's measures and the rules built on them, in one place for the table, the point
// finder that aims autoplay's taps and the level tools: what the tools check is what the table
// deals. Sizes are design points at card scale 1.
namespace CardGeometry {

struct Box {
    float width;
    float height;
    float reach;
};

// The rectangle the covering test compares, and the distance beyond which two cards never meet.
inline constexpr Box kCover{87.f, 126.f, 156.f};
// A touch finds a card over a slightly taller rectangle than the covering test uses.
inline constexpr Box kTouch{kCover.width, 130.f, kCover.reach};
// The card's picture; obstacle pictures sit at its centre.
inline constexpr float kFaceWidth = 86.f;
inline constexpr float kFaceHeight = 138.f;
// The level unit at the centre of the screen; level y grows downwards.
inline constexpr int kLevelCentreX = 500;
inline constexpr int kLevelCentreY = 376;

// The covering test's sizes, truncated to whole points (78, 113 and 140 at scale 0.9): the
// covering relation of every level depends on these truncations.
inline Box coverBox(float scale) {
    const auto whole = [](float v) { return static_cast<float>(static_cast<int>(v)); };
    return {whole(kCover.width * scale), whole(kCover.height * scale), whole(kCover.reach * scale)};
}

// The touch test's sizes, not truncated.
inline Box touchBox(float scale) {
    return {kTouch.width * scale, kTouch.height * scale, kTouch.reach * scale};
}

struct Point {
    float x;
    float y;
};

// The design point of a card at level units (x, y) on a screen of the given design size.
// Wide arithmetic: the coordinates come from files and may lie anywhere in their range.
inline Point placeCard(int64_t x, int64_t y, float width, float height, float scale) {
    return {width / 2.f + static_cast<float>(x - kLevelCentreX) * scale,
            height / 2.f + static_cast<float>(kLevelCentreY - y) * scale};
}

// Ranks one apart follow each other, and so do the Ace and the King.
constexpr bool adjacentRanks(int a, int b) {
    const int d = a > b ? a - b : b - a;
    return d == 1 || (std::min(a, b) == 1 && std::max(a, b) == 13);
}

} // namespace CardGeometry
