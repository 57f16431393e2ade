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
    m_strengthX = strengthX;
    m_strengthY = strengthY;
    return true;
}

Shake* Shake::clone() const {
    return create(getDuration(), m_strengthX, m_strengthY);
}

Shake* Shake::reverse() const {
    return nullptr;
}

void Shake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_initialPosition = target->getPosition();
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
    const float dx = decay * (2.f * m_strengthX * r1 - m_strengthX);
    const float dy = decay * (2.f * m_strengthY * r2 - m_strengthY);
    target_->setPosition(m_initialPosition + engine::Vec2(dx, dy));
}
