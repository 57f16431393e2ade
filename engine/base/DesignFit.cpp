/*
 * Finds one scale for both axes and the pixel origin that centres a design area in a frame.
 */
#include "engine/base/DesignFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

DesignFit DesignFit::compute(const Size& design, float frameWidth, float frameHeight) {
    DesignFit fit;
    // Negated tests also catch NaN, which would pass a plain <= 0 check.
    if (!(design.width > 0.f) || !(design.height > 0.f) || !(frameWidth > 0.f) ||
        !(frameHeight > 0.f)) {
        fit.design = Size(std::max(frameWidth, 1.f), std::max(frameHeight, 1.f));
        fit.originY = fit.design.height;
        return fit;
    }
    fit.design = design;
    // 960x640 in 1920x1080: min(2, 1.6875) is 1.6875, so originX is 150 and originY 1080.
    fit.scale = std::min(frameWidth / design.width, frameHeight / design.height);
    // Whole-pixel margins, so the design area's edges fall between pixels.
    fit.originX = std::round((frameWidth - design.width * fit.scale) / 2.f);
    const float top = std::round((frameHeight - design.height * fit.scale) / 2.f);
    fit.originY = top + design.height * fit.scale;
    return fit;
}

} // namespace engine
