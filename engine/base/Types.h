/*
 * Small value types for vectors, sizes, rectangles, colours and blend factors, with the angle
 * conversions. Binary operators return a new value, while the compound ones change the object and
 * return it for chaining. Rect is built from a Vec2 and a Size, and the colour types convert
 * upwards from Color3B to Color4B to Color4F. Constants of a type's own kind are only declared in
 * its body, where the type is still incomplete and cannot be constexpr, and are defined in
 * Types.cpp.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked: dividing by it gives infinity, or NaN for a component that is zero
    // itself.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact, with no tolerance: values a rounding error apart are unequal, and a NaN component
    // makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared, as squares keep the same order.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counterclockwise from this vector with y up: (1, 0) with (0, 1) gives
    // 1, and the other way round -1. getAngle takes its sign from this.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Signed angle in radians from this position vector to the other one.
    float getAngle(const Vec2& other) const { return std::atan2(cross(other), dot(other)); }
    // Angle of this vector from the x axis, in radians.
    float getAngle() const { return std::atan2(y, x); }
    // A zero vector has no direction and comes back as (0, 0) instead of NaN. (3, 4) has length 5
    // and becomes (0.6, 0.8).
    Vec2 getNormalized() const {
        float len = length();
        return len > 0.f ? *this / len : Vec2();
    }
    bool isZero() const { return x == 0.f && y == 0.f; }

    static const Vec2 kZero;
    static const Vec2 kOne;
    static const Vec2 kAnchorMiddle;
    static const Vec2 kAnchorBottomLeft;
    static const Vec2 kAnchorTopLeft;
    static const Vec2 kAnchorBottomRight;
    static const Vec2 kAnchorTopRight;
    static const Vec2 kAnchorMiddleLeft;
    static const Vec2 kAnchorMiddleRight;
    static const Vec2 kAnchorMiddleTop;
    static const Vec2 kAnchorMiddleBottom;
};

// Lets the factor stand on the left, as in 2.f * v.
inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vec3& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y + z * z); }

    static const Vec3 kZero;
};

inline constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    // May go negative: nothing clamps the sides when the larger size is subtracted.
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size kZero;
};

// Keeps the lowest corner and the size; the far edges are derived on each call. The tests below
// expect a size that is not negative: with a negative width getMaxX() is less than getMinX(), and
// containsPoint() is false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Borders count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        // (10, 10, 20, 5) contains (30, 15) but not (30.5, 15). Two rectangles side by side both
        // contain a point on their common border, so a search over neighbours can match twice.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only share an edge intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        // Rules out the four ways to lie apart. Spans 0 to 10 and 10 to 20 meet, because 10 < 10
        // is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }

    static const Rect kZero;
};

// Default construction gives white, not black; the same goes for the two colour types below, which
// also start opaque.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B kWhite;
    static const Color3B kBlack;
    static const Color3B kRed;
    static const Color3B kGreen;
    static const Color3B kBlue;
    static const Color3B kYellow;
    static const Color3B kOrange;
    static const Color3B kMagenta;
    static const Color3B kGray;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B kWhite;
    static const Color4B kBlack;
    static const Color4B kRed;
    static const Color4B kGreen;
    static const Color4B kBlue;
    static const Color4B kYellow;
    static const Color4B kGray;
};

// Channels normally run from 0 to 1, but nothing clamps them.
struct Color4F {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0..255 onto 0..1: 255 becomes exactly 1 and 127 about 0.498. Being explicit, it never
    // turns a byte colour into floats silently.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }

    static const Color4F kWhite;
    static const Color4F kBlack;
};

// Blend factors use the OpenGL numbers, which is what particle files carry.
struct BlendFunc {
    // The defaults are the same pair as kNormal: source * alpha + destination * (1 - alpha).
    unsigned src = 0x0302; // source alpha
    unsigned dst = 0x0303; // one minus source alpha

    static constexpr unsigned kZero = 0;
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSrcAlpha = 0x0302;
    static constexpr unsigned kOneMinusSrcAlpha = 0x0303;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // Anything that adds the source on top of the destination.
    constexpr bool isAdditive() const { return dst == kOne; }

    static const BlendFunc kNormal; // straight alpha
    // Equal to kNormal in both factors, so a comparison cannot tell the two apart.
    static const BlendFunc kAlphaNonPremultiplied;
    // For colours already multiplied by their alpha; a source factor of alpha would apply it twice
    // and darken soft edges.
    static const BlendFunc kAlphaPremultiplied;
    static const BlendFunc kAdditive;
    // Source * 1 + destination * 0, so the source overwrites what was there.
    static const BlendFunc kDisable;
};

// The factor is pi / 180, so 90 gives about 1.5708.
constexpr float degreesToRadians(float deg) {
    return deg * 0.017453292519943295f;
}
// The factor is 180 / pi; a round trip through both functions can differ by float rounding.
constexpr float radiansToDegrees(float rad) {
    return rad * 57.29577951308232f;
}

} // namespace engine
