#pragma once

#include "engine/base/Types.h"

namespace engine {

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
    float determinant() const { return a * d - b * c; }
    // False for a transform that flattens the plane (a card seen edge-on).
    bool isInvertible() const;
    // The inverse; a flattening transform gives one that sends everything far off-screen.
    AffineTransform inverted() const;
    bool isIdentity() const {
        return a == 1.f && b == 0.f && c == 0.f && d == 1.f && tx == 0.f && ty == 0.f;
    }

    static const AffineTransform kIdentity;
};

// first, then second: concat(t1, t2).apply(p) == t2.apply(t1.apply(p)).
AffineTransform concat(const AffineTransform& first, const AffineTransform& second);
AffineTransform invert(const AffineTransform& t);
AffineTransform makeTranslation(float tx, float ty);
AffineTransform makeScale(float sx, float sy);
// Clockwise with y up, in radians.
AffineTransform makeRotation(float radiansClockwise);

} // namespace engine
