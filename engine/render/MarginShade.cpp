#include "engine/render/MarginShade.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A deep night blue rather than black, so the frame keeps the scenes' own colour.
constexpr SDL_Color kShade{8, 6, 22, 0};
// Opacity against the design area and at the end of the ramp.
constexpr float kRimAlpha = 0.40f;
constexpr float kOuterAlpha = 0.86f;
// The ramp's length as a share of the design area's shorter side, and its steps.
constexpr float kRampShare = 0.26f;
constexpr int kMaxSteps = 48;

uint8_t alphaAt(float distance, float ramp) {
    const float t = std::clamp(distance / ramp, 0.f, 1.f);
    const float eased = 1.f - (1.f - t) * (1.f - t);
    return uint8_t(std::lround(255.f * (kRimAlpha + (kOuterAlpha - kRimAlpha) * eased)));
}

// One margin: `depth` pixels from the design edge outwards; `place` turns a span of distances
// [near, far) into the strip's rectangle.
template <class Place>
void shadeOne(int depth, float ramp, std::vector<MarginStrip>& out, Place place) {
    if (depth <= 0) {
        return;
    }
    const int rampPixels = std::min(depth, int(std::ceil(ramp)));
    const int step = std::max(2, (int(std::ceil(ramp)) + kMaxSteps - 1) / kMaxSteps);
    for (int near = 0; near < depth;) {
        const int far = near < rampPixels ? std::min(near + step, depth) : depth;
        SDL_Color c = kShade;
        c.a = alphaAt(0.5f * float(near + far), ramp);
        out.push_back(MarginStrip{place(near, far), c});
        near = far;
    }
}

} // namespace

void shadeMargins(const SDL_Rect& content, int frameWidth, int frameHeight,
                  std::vector<MarginStrip>& out) {
    const float ramp = kRampShare * float(std::max(1, std::min(content.w, content.h)));
    const int left = content.x, right = content.x + content.w;
    const int top = content.y, bottom = content.y + content.h;
    // The sides take the whole frame's height, the top and bottom the design area's width, so
    // no pixel is shaded twice.
    shadeOne(left, ramp, out, [&](int near, int far) {
        return SDL_Rect{left - far, 0, far - near, frameHeight};
    });
    shadeOne(frameWidth - right, ramp, out, [&](int near, int far) {
        return SDL_Rect{right + near, 0, far - near, frameHeight};
    });
    shadeOne(top, ramp, out, [&](int near, int far) {
        return SDL_Rect{left, top - far, content.w, far - near};
    });
    shadeOne(frameHeight - bottom, ramp, out, [&](int near, int far) {
        return SDL_Rect{left, bottom + near, content.w, far - near};
    });
}

} // namespace engine
