/*
 * Decides whether two equal, turned rectangles overlap: cheap distance tests settle the clear
 * cases and a separating-axis test settles the rest. That test runs once in each rectangle's
 * frame, and a gap on either axis of either frame means no collision.
 */
#include "effects/XpMath.h"

#include <cmath>

namespace {

constexpr double kDegreesToRadians = 0.0174532925;

// Whether the four corner projections of one rectangle, seen in the other's frame, all lie on one
// side of that frame's extent on one axis.
bool separatedOnAxes(float dx, float dy, int angle, float cr, float sr, float hw, float hh, int HW,
                     int HH) {
    const float c = static_cast<float>(std::cos(angle * kDegreesToRadians));
    const float s = static_cast<float>(std::sin(angle * kDegreesToRadians));
    // The centre offset, turned into the frame of the rectangle that has this angle.
    const float u = c * dx - s * dy;
    const float v = s * dx + c * dy;
    const float ax = hw * cr, bx = hh * sr;
    const float ay = hw * sr, by = hh * cr;
    // Each axis is tested alone, so xs[k] and ys[k] need not belong to the same corner.
    const int xs[4] = {static_cast<int>(u + ax + bx), static_cast<int>(u + ax - bx),
                       static_cast<int>(u - ax + bx), static_cast<int>(u - ax - bx)};
    const int ys[4] = {static_cast<int>(v + ay + by), static_cast<int>(v + ay - by),
                       static_cast<int>(v - ay + by), static_cast<int>(v - ay - by)};
    bool allLeft = true, allRight = true, allBelow = true, allAbove = true;
    for (int k = 0; k < 4; ++k) {
        // With HW = 40, a corner at 40.9 truncates to 40 and counts as outside; one at 39.9 gives
        // 39 and does not.
        allLeft = allLeft && xs[k] <= -HW;
        allRight = allRight && xs[k] >= HW;
        allBelow = allBelow && ys[k] <= -HH;
        allAbove = allAbove && ys[k] >= HH;
    }
    return allLeft || allRight || allBelow || allAbove;
}

} // namespace

bool XpMath::RectCollision(float x1, float y1, float x2, float y2, int angle1, int angle2,
                           float width, float height, float reach) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    if (std::fabs(dx) > reach || std::fabs(dy) > reach) {
        return false;
    }
    const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    if (static_cast<float>(d) < width) {
        return true;
    }
    // With reach 100, an offset of (80, 70) passes the box test above, but its distance truncates
    // to 106 and ends here.
    if (d >= static_cast<int>(reach)) {
        return false;
    }

    const float hw = width / 2, hh = height / 2;
    const int HW = static_cast<int>(hw), HH = static_cast<int>(hh);
    // In double: angles come from level files, and their difference must not overflow.
    const double relative = (static_cast<double>(angle2) - angle1) * kDegreesToRadians;
    const float cr = static_cast<float>(std::cos(relative));
    const float sr = static_cast<float>(std::sin(relative));
    if (separatedOnAxes(dx, dy, angle2, cr, sr, hw, hh, HW, HH)) {
        return false;
    }
    // The same cr and sr serve the swapped roles: reversing the relative angle only flips the sign
    // of sr, and the four sums take both signs anyway.
    if (separatedOnAxes(-dx, -dy, angle1, cr, sr, hw, hh, HW, HH)) {
        return false;
    }
    return true;
}
