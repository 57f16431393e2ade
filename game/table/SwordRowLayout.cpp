/*
 * Turns a fixed table of thirteen card poses into positions for a given screen width and card
 * scale. layOut raises the whole fan by one shared amount, then draws its horizontal offsets
 * toward the first place when the width is short. cardBox gives the box of one placed card. Both
 * take a rotated card's extent from halfExtent, so margins and boxes agree.
 */
#include "table/SwordRowLayout.h"

#include "data/CardGeometry.h"

#include <algorithm>
#include <cmath>

namespace sword_row {

namespace {

// {rotation, dx from the screen centre, y} of the fan as first drawn: it leaned on the bottom
// edge with half of every card below it.
constexpr float kFan[kPlaces][3] = {{-15, 200, 15}, {-10, 222, 17}, {-7, 244, 19}, {-6, 266, 21},
                                    {-5, 288, 22},  {-4, 310, 23},  {-2, 332, 24}, {2, 354, 22},
                                    {3, 376, 22},   {5, 398, 20},   {8, 422, 17},  {10, 444, 16},
                                    {13, 466, 14}};

engine::Size halfExtent(float rotation, float cardScale) {
    const float a = std::fabs(rotation) * 3.14159265f / 180.f;
    const float w = CardGeometry::kFaceWidth * cardScale / 2.f;
    const float h = CardGeometry::kFaceHeight * cardScale / 2.f;
    return engine::Size(w * std::cos(a) + h * std::sin(a), w * std::sin(a) + h * std::cos(a));
}

} // namespace

void layOut(Place (&places)[kPlaces], float width, float, float cardScale) {
    float lift = 0.f;
    for (const auto& fan : kFan) {
        // The place that needs most sets the lift for all; starting from zero, it can only raise
        // the fan.
        lift = std::max(lift, halfExtent(fan[0], cardScale).height + kEdgeMargin - fan[2]);
    }
    const float first = kFan[0][1];
    const float last = kFan[kPlaces - 1][1];
    const float room =
        width / 2.f - kEdgeMargin - halfExtent(kFan[kPlaces - 1][0], cardScale).width;
    // With a room of 400 the factor is (400 - 200) / (466 - 200), about 0.75, so the second offset
    // goes from 222 to about 216.5. The cap of 1 keeps wide screens from stretching the fan.
    const float spread = std::min(1.f, (room - first) / (last - first));
    for (int i = 0; i < kPlaces; ++i) {
        places[i] = {kFan[i][0], width / 2.f + first + (kFan[i][1] - first) * spread,
                     kFan[i][2] + lift};
    }
}

engine::Rect cardBox(const Place& place, float cardScale) {
    const engine::Size half = halfExtent(place.rotation, cardScale);
    return engine::Rect(place.x - half.width, place.y - half.height, half.width * 2.f,
                        half.height * 2.f);
}

} // namespace sword_row
