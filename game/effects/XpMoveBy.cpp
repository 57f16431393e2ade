#include "effects/XpMoveBy.h"

#include "engine/scene/Node.h"

using engine::Vec2;
using engine::Vec3;

XpMoveBy* XpMoveBy::create(float duration, const Vec3& offset) {
    return engine::finishCreate(new (std::nothrow) XpMoveBy(), [&](XpMoveBy* action) {
        return action->initWithDuration(duration, offset);
    });
}

XpMoveBy* XpMoveBy::create(float duration, const Vec2& offset) {
    return create(duration, Vec3(offset.x, offset.y, 0.f));
}

XpMoveBy::~XpMoveBy() = default;

bool XpMoveBy::initWithDuration(float duration, const Vec3& offset) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_offset = offset;
    return true;
}

XpMoveBy* XpMoveBy::clone() const {
    return create(getDuration(), m_offset);
}

XpMoveBy* XpMoveBy::reverse() const {
    return create(getDuration(), -m_offset);
}

void XpMoveBy::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition3D();
    m_previousPosition = m_startPosition;
}

void XpMoveBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    Vec3 move = m_offset * t;
    // The comparison is in double: t = 0.6f is just above 0.6 and takes the falling branch.
    const float hop = static_cast<double>(t) < 0.6 ? 15.f * t : 15.f * (1.f - t);
    move.y += hop;
    const Vec3 current = target_->getPosition3D();
    m_startPosition += current - m_previousPosition;
    const Vec3 position = m_startPosition + move;
    target_->setPosition3D(position);
    m_previousPosition = position;
}
