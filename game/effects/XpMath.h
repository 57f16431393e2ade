#pragma once

#include "engine/base/Types.h"

// Geometry shared by the card table and the level tools.
class XpMath {
public:
    // Whether two rectangles of the same size, centred at (x1, y1) and (x2, y2) and turned
    // clockwise by angle1 and angle2 degrees, overlap. Sizes and distances are truncated to whole
    // points on the way, and rectangles that only touch do not collide; the card table's covering
    // relation depends on every one of these details.
    static bool RectCollision(float x1, float y1, float x2, float y2, int angle1, int angle2,
                              float width, float height, float reach);
    static bool RectCollision(const engine::Vec2& centre1, const engine::Vec2& centre2, int angle1,
                              int angle2, float width, float height, float reach) {
        return RectCollision(centre1.x, centre1.y, centre2.x, centre2.y, angle1, angle2, width,
                             height, reach);
    }
};
