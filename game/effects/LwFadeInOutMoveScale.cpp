/*
 * Animates position, opacity and scale together from one progress value. Duration, offset and end
 * scale are fixed at creation, while the starting position and scale are read from the node when
 * the action starts. Each step is worked out from those starting values, so rounding doesn't build
 * up, but other changes to the same properties are overwritten.
 */
#include "effects/LwFadeInOutMoveScale.h"

#include "engine/scene/Node.h"

#include <algorithm>

using engine::Vec2;

LwFadeInOutMoveScale* LwFadeInOutMoveScale::create(float duration, const Vec2& offset,
                                                   float endScale) {
    return engine::finishCreate(new (std::nothrow) LwFadeInOutMoveScale(),
                                [&](LwFadeInOutMoveScale* action) {
                                    return action->initWithDuration(duration, offset, endScale);
                                });
}

LwFadeInOutMoveScale::~LwFadeInOutMoveScale() = default;

bool LwFadeInOutMoveScale::initWithDuration(float duration, const Vec2& offset, float endScale) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    offset_ = offset;
    endScale_ = endScale;
    return true;
}

// Copies the settings only; the clone reads its own starting values when it is run.
LwFadeInOutMoveScale* LwFadeInOutMoveScale::clone() const {
    return create(getDuration(), offset_, endScale_);
}

void LwFadeInOutMoveScale::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    startScale_ = target->getScale();
    deltaScale_ = endScale_ - startScale_;
}

void LwFadeInOutMoveScale::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    target_->setPosition(startPosition_ + offset_ * t);
    // 1020 is 255 * 4, so a quarter of the run covers the whole range. At t = 0.125 opacity is
    // 127, from 0.25 to 0.75 it is 255, and at 0.875 it is 127 again.
    int opacity = 255;
    if (t <= 0.25f) {
        opacity = static_cast<int>(t * 1020.f);
    } else if (t > 0.75f) {
        opacity = static_cast<int>((1.f - t) * 1020.f);
    }
    // An easing wrapper may push t outside 0 to 1. At t = 1.1 the sum gives about -102, which
    // would wrap round to a visible value in a uint8_t without the clamp.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    target_->setScale(startScale_ + deltaScale_ * t);
}
