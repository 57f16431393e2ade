// Where an arrow key or Tab takes the keyboard focus among boxes on screen.
#include "engine/ui/FocusGeometry.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Rect;
using engine::Vec2;
using engine::ui::FocusMove;

namespace {

// A box of 100 x 60 centred on (x, y).
Rect at(float x, float y) {
    return Rect(x - 50.f, y - 30.f, 100.f, 60.f);
}

TEST(FocusGeometry, ArrowsGoToTheNearestBoxThatWay) {
    // A 3 x 3 grid, 200 apart, and one stray box low on the right.
    std::vector<Rect> boxes;
    for (float y : {500.f, 300.f, 100.f}) {
        for (float x : {200.f, 400.f, 600.f}) {
            boxes.push_back(at(x, y));
        }
    }
    boxes.push_back(at(900.f, 60.f)); // 9
    struct Case {
        int from;
        FocusMove move;
        int lands; // -1: nothing that way
    } cases[] = {
        {4, FocusMove::LEFT, 3},  {4, FocusMove::RIGHT, 5}, {4, FocusMove::UP, 1},
        {4, FocusMove::DOWN, 7},  {0, FocusMove::UP, -1},   {0, FocusMove::LEFT, -1},
        {2, FocusMove::RIGHT, 9}, // only the stray box lies to the right: it is taken
        {8, FocusMove::RIGHT, 9}, {9, FocusMove::LEFT, 8},  {9, FocusMove::UP, 8},
        {9, FocusMove::DOWN, -1}, {3, FocusMove::LEFT, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ui::nearestInDirection(boxes[c.from], boxes, c.move), c.lands)
            << "from " << c.from << " move " << int(c.move);
    }
}

TEST(FocusGeometry, ASidewaysGapWeighsMoreThanDistanceAlongTheWay) {
    const Rect from = at(100.f, 300.f);
    // Far to the right in the same row, against near to the right but a row lower.
    const std::vector<Rect> boxes{at(700.f, 300.f), at(250.f, 180.f)};
    EXPECT_EQ(engine::ui::nearestInDirection(from, boxes, FocusMove::RIGHT), 1)
        << "a gap of 60 counts 180: 150 + 180 < 600";
    const std::vector<Rect> far{at(700.f, 300.f), at(250.f, 60.f)};
    EXPECT_EQ(engine::ui::nearestInDirection(from, far, FocusMove::RIGHT), 0)
        << "a gap of 180 counts 540: 150 + 540 > 600";
}

TEST(FocusGeometry, ReadingOrderGoesRowByRowLeftToRight) {
    // Two rows, the second a little uneven (fanned cards), given out of order.
    const std::vector<Rect> boxes{at(400.f, 100.f), at(300.f, 500.f), at(100.f, 110.f),
                                  at(250.f, 88.f), at(100.f, 500.f)};
    EXPECT_EQ(engine::ui::readingOrder(boxes), (std::vector<int>{4, 1, 2, 3, 0}));
    EXPECT_TRUE(engine::ui::readingOrder({}).empty());
}

TEST(FocusGeometry, NearestToAPoint) {
    const std::vector<Rect> boxes{at(100.f, 100.f), at(500.f, 320.f), at(900.f, 600.f)};
    EXPECT_EQ(engine::ui::nearestTo(Vec2(480.f, 300.f), boxes), 1);
    EXPECT_EQ(engine::ui::nearestTo(Vec2(0.f, 0.f), boxes), 0);
    EXPECT_EQ(engine::ui::nearestTo(Vec2(0.f, 0.f), {}), -1);
}

} // namespace
