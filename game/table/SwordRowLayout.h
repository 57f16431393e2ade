#pragma once

#include "engine/base/Types.h"

// The sword row: a fan of thirteen places at the bottom right, right of the foundation. Each
// card stands wholly on the screen at every design size: the fan is raised until its lowest
// corner clears the bottom edge and, on the narrower screens, drawn closer together until its
// last card clears the right edge.
namespace sword_row {

inline constexpr int kPlaces = 13;
// Kept clear of the window's edges, and of the fan's first place from the foundation.
inline constexpr float kEdgeMargin = 6.f;

struct Place {
    float rotation = 0.f;
    float x = 0.f;
    float y = 0.f;
};

// The places on a `width` x `height` screen with cards drawn at `cardScale`.
void layOut(Place (&places)[kPlaces], float width, float height, float cardScale);

// The axis-aligned box a card covers when drawn at `place`.
engine::Rect cardBox(const Place& place, float cardScale);

} // namespace sword_row
