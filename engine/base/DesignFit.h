#pragma once

#include "engine/base/Types.h"

namespace engine {

// Where the design area lies in a frame of pixels: scaled evenly (one factor for both axes) to
// the largest size that fits, and centred on whole pixels. What the design area leaves over are
// the margins, which the renderer fills with the scene's own background.
struct DesignFit {
    float scale = 1.f;
    // The frame pixel (y down) of design point (0, 0), the design area's bottom-left corner.
    float originX = 0.f;
    float originY = 0.f;
    Size design;

    static DesignFit compute(const Size& design, float frameWidth, float frameHeight);

    // Design points (y up) to frame pixels (y down) and back.
    Vec2 toPixels(const Vec2& p) const { return {originX + p.x * scale, originY - p.y * scale}; }
    Vec2 toDesign(float px, float py) const {
        return {(px - originX) / scale, (originY - py) / scale};
    }
    // The design area in frame pixels: left, top, right, bottom.
    float left() const { return originX; }
    float top() const { return originY - design.height * scale; }
    float right() const { return originX + design.width * scale; }
    float bottom() const { return originY; }
};

} // namespace engine
