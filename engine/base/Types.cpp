/*
 * Defines the named constants declared by the value types, and the rectangle union. The constants
 * are built from constant expressions, so they are set before dynamic initialisers in other files
 * run.
 */
#include "engine/base/Types.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::kZero{0.f, 0.f};
const Vec2 Vec2::kOne{1.f, 1.f};
// Anchors are fractions of width and height with y up: (0, 1) is the top left and (1, 0) the
// bottom right.
const Vec2 Vec2::kAnchorMiddle{0.5f, 0.5f};
const Vec2 Vec2::kAnchorBottomLeft{0.f, 0.f};
const Vec2 Vec2::kAnchorTopLeft{0.f, 1.f};
const Vec2 Vec2::kAnchorBottomRight{1.f, 0.f};
const Vec2 Vec2::kAnchorTopRight{1.f, 1.f};
const Vec2 Vec2::kAnchorMiddleLeft{0.f, 0.5f};
const Vec2 Vec2::kAnchorMiddleRight{1.f, 0.5f};
const Vec2 Vec2::kAnchorMiddleTop{0.5f, 1.f};
const Vec2 Vec2::kAnchorMiddleBottom{0.5f, 0.f};

const Vec3 Vec3::kZero{0.f, 0.f, 0.f};
const Size Size::kZero{0.f, 0.f};
const Rect Rect::kZero{0.f, 0.f, 0.f, 0.f};

const Color3B Color3B::kWhite{255, 255, 255};
const Color3B Color3B::kBlack{0, 0, 0};
const Color3B Color3B::kRed{255, 0, 0};
const Color3B Color3B::kGreen{0, 255, 0};
const Color3B Color3B::kBlue{0, 0, 255};
const Color3B Color3B::kYellow{255, 255, 0};
const Color3B Color3B::kOrange{255, 127, 0};
const Color3B Color3B::kMagenta{255, 0, 255};
const Color3B Color3B::kGray{166, 166, 166};

// The named four-channel colours are opaque, black included.
const Color4B Color4B::kWhite{255, 255, 255, 255};
const Color4B Color4B::kBlack{0, 0, 0, 255};
const Color4B Color4B::kRed{255, 0, 0, 255};
const Color4B Color4B::kGreen{0, 255, 0, 255};
const Color4B Color4B::kBlue{0, 0, 255, 255};
const Color4B Color4B::kYellow{255, 255, 0, 255};
const Color4B Color4B::kGray{166, 166, 166, 255};

const Color4F Color4F::kWhite{1.f, 1.f, 1.f, 1.f};
const Color4F Color4F::kBlack{0.f, 0.f, 0.f, 1.f};

const BlendFunc BlendFunc::kNormal{BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha};
const BlendFunc BlendFunc::kAlphaNonPremultiplied{BlendFunc::kSrcAlpha,
                                                  BlendFunc::kOneMinusSrcAlpha};
const BlendFunc BlendFunc::kAlphaPremultiplied{BlendFunc::kOne, BlendFunc::kOneMinusSrcAlpha};
const BlendFunc BlendFunc::kAdditive{BlendFunc::kSrcAlpha, BlendFunc::kOne};
const BlendFunc BlendFunc::kDisable{BlendFunc::kOne, BlendFunc::kZero};

// Works on edges, then turns them back into a size: (0, 0, 2, 2) with (5, 1, 1, 4) gives (0, 0, 6,
// 5). An empty rectangle is not skipped but counts as a point, so a union with kZero stretches to
// the origin.
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace engine
