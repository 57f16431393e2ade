/*
 * Builds, combines and inverts 2D affine transforms and maps rectangles through them. Inversion
 * divides by the determinant, so it first asks isInvertible() and falls back to a fixed far-away
 * result. The make functions return plain transforms meant to be chained with concat(), where
 * order matters.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

const AffineTransform AffineTransform::kIdentity{};

namespace {
// Far outside any design area, so a hit test against a flattened node fails.
constexpr float kFarAway = -1.0e9f;
} // namespace

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation can move any corner to an edge of the bounds, so all four are mapped. A quarter
    // turn clockwise takes (0, 0, 2, 1) to about (0, -2, 1, 2).
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool AffineTransform::isInvertible() const {
    float det = determinant();
    // The finite test also rejects NaN and overflowed entries, not just a determinant near zero.
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

AffineTransform AffineTransform::inverted() const {
    if (!isInvertible()) {
        // With a zero linear part, every point lands on the same far spot.
        return AffineTransform{0.f, 0.f, 0.f, 0.f, kFarAway, kFarAway};
    }
    float det = determinant();
    AffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The offset is undone through the inverse linear part: scale 2 with tx 10 gives scale 0.5
    // with tx -5, so 10 maps back to 0.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

AffineTransform concat(const AffineTransform& t1, const AffineTransform& t2) {
    // The first offset passes through the second transform: moving by 5 and then scaling by 2
    // shifts by 10, while the reverse order shifts by 5.
    return AffineTransform{
        t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
        t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
        t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

AffineTransform invert(const AffineTransform& t) {
    return t.inverted();
}

AffineTransform makeTranslation(float tx, float ty) {
    return AffineTransform{1.f, 0.f, 0.f, 1.f, tx, ty};
}

AffineTransform makeScale(float sx, float sy) {
    return AffineTransform{sx, 0.f, 0.f, sy, 0.f, 0.f};
}

AffineTransform makeRotation(float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    // At a quarter turn (1, 0) goes to (0, -1), which is clockwise with y up.
    return AffineTransform{c, -s, s, c, 0.f, 0.f};
}

} // namespace engine
