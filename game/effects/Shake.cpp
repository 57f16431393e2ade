/*
 * Moves a node to a random point around its resting place at every step, within a range that
 * shrinks linearly to zero. Each offset is added to the stored starting position, not to the last
 * one, so the jitter never drifts.
 */
#include "effects/Shake.h"

#include "common/RandomFraction.h"

#include "engine/scene/Node.h"

#include <algorithm>

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    return engine::finishCreate(new (std::nothrow) Shake(), [&](Shake* action) {
        return action->initWithDuration(duration, strengthX, strengthY);
    });
}

Shake::~Shake() = default;

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    return true;
}

Shake* Shake::clone() const {
    return create(getDuration(), strengthX_, strengthY_);
}

// Random jitter has no reverse, so callers get null and must not chain on the result.
Shake* Shake::reverse() const {
    return nullptr;
}

void Shake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // The node should be at rest here, since this is the spot the last step returns it to.
    initialPosition_ = target->getPosition();
}

void Shake::update(float) {
    if (target_ == nullptr) {
        return;
    }
    const float duration = getDuration();
    // A zero-length shake has nothing left to shake.
    const float decay = duration > 0.f ? std::max((duration - getElapsed()) / duration, 0.f) : 0.f;
    const float r1 = randomFraction();
    const float r2 = randomFraction();
    // Maps a fraction from 0..1 onto -strength..+strength. With strengthX_ 10, r1 0.75 and half
    // the time gone, dx is 0.5 * (20 * 0.75 - 10) = 2.5.
    const float dx = decay * (2.f * strengthX_ * r1 - strengthX_);
    const float dy = decay * (2.f * strengthY_ * r2 - strengthY_);
    target_->setPosition(initialPosition_ + engine::Vec2(dx, dy));
}
