#pragma once

#include "engine/base/Types.h"

#include <vector>

namespace engine::ui {

enum class FocusMove { LEFT, RIGHT, UP, DOWN };

// Where keyboard focus goes among boxes on screen (world points, y up).

// The box an arrow leads to from `from`: of the boxes whose centre lies that way, the one
// nearest along the arrow, a sideways gap between the two boxes counting three times; -1 when
// none lies that way.
int nearestInDirection(const Rect& from, const std::vector<Rect>& boxes, FocusMove move);

// Reading order: rows from the top down, each row left to right. A box whose centre lies less
// than half the smaller height below the first box of a row belongs to that row.
std::vector<int> readingOrder(const std::vector<Rect>& boxes);

// The box whose centre is nearest to `point`; -1 for none.
int nearestTo(const Vec2& point, const std::vector<Rect>& boxes);

} // namespace engine::ui
