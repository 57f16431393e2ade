/*
 * Checks XpMath::RectCollision on two cards of one size, each given by a position and an angle in
 * degrees. Cards whose edges just touch count as apart, and so do cards further apart than the
 * reach. Each row of the table runs in both orders, so the answer may not depend on which card
 * comes first.
 */
#include "effects/XpMath.h"

#include <gtest/gtest.h>

namespace {

// The card table's sizes at scale 1.
constexpr float kW = 87, kH = 126, kReach = 156;

TEST(XpMathTest, RectCollisionCases) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        int a1, a2;
        bool collide;
    } cases[] = {
        {"same place", 100, 100, 100, 100, 0, 0, true},
        {"closer than the width, any angle", 100, 100, 160, 140, 45, -80, true},
        {"edges touching side by side", 100, 100, 187, 100, 0, 0, false},
        {"one point of overlap side by side", 100, 100, 186, 100, 0, 0, true},
        {"edges touching one above the other", 100, 100, 100, 226, 0, 0, false},
        {"overlapping one above the other", 100, 100, 100, 220, 0, 0, true},
        {"diagonal overlap within reach", 100, 100, 180, 220, 0, 0, true},
        {"overlap beyond the reach on one axis", 100, 100, 100, 100 + 157, 90, 0, false},
        {"distance at the reach", 100, 100, 100 + 120, 100 + 100, 0, 0, false},
        {"a quarter turn makes tall cards wide", 100, 100, 200, 100, 90, 90, true},
        {"a quarter turn of one card only", 100, 100, 200, 100, 90, 0, true},
        {"apart vertically, turned a little", 100, 100, 100, 250, 10, -10, false},
        {"overlapping corners of turned cards", 100, 100, 100, 235, 10, -10, true},
    };
    // Distances decide several rows: offsets of 60 and 40 give about 72.1, under the width of 87,
    // while 120 and 100 give about 156.2, just past the reach of 156.
    for (const auto& c : cases) {
        EXPECT_EQ(XpMath::RectCollision(c.x1, c.y1, c.x2, c.y2, c.a1, c.a2, kW, kH, kReach),
                  c.collide)
            << c.what;
        // Each angle moves with its own position; swapping only one of them would describe a
        // different pair of cards.
        EXPECT_EQ(XpMath::RectCollision(c.x2, c.y2, c.x1, c.y1, c.a2, c.a1, kW, kH, kReach),
                  c.collide)
            << c.what << " (swapped)";
    }
}

TEST(XpMathTest, TruncatedSizesAtCardScaleNineTenths) {
    // At scale 0.9 the table passes 78, 113, 140; 78 apart side by side only touches.
    EXPECT_FALSE(XpMath::RectCollision(0, 0, 78, 0, 0, 0, 78, 113, 140));
    // Half a unit of overlap is enough to collide.
    EXPECT_TRUE(XpMath::RectCollision(0, 0, 77.5f, 0, 0, 0, 78, 113, 140));
}

} // namespace
