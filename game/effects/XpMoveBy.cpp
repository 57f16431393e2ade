/*
 * Places the node on each update at a start point plus the elapsed share of the offset plus the
 * hop. Starting the action records where the node stands; each update then shifts that start by
 * whatever moved the node since the last one.
 */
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
    offset_ = offset;
    return true;
}

XpMoveBy* XpMoveBy::clone() const {
    return create(getDuration(), offset_);
}

XpMoveBy* XpMoveBy::reverse() const {
    // Only the offset is negated; the hop still goes upwards.
    return create(getDuration(), -offset_);
}

void XpMoveBy::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition3D();
    previousPosition_ = startPosition_;
}

void XpMoveBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    Vec3 move = offset_ * t;
    // The comparison is in double: t = 0.6f is just above 0.6 and takes the falling branch.
    const float hop = static_cast<double>(t) < 0.6 ? 15.f * t : 15.f * (1.f - t);
    move.y += hop;
    const Vec3 current = target_->getPosition3D();
    // If something else pushed the node 4 points right since the last update, the start moves 4
    // points right too.
    startPosition_ += current - previousPosition_;
    const Vec3 position = startPosition_ + move;
    target_->setPosition3D(position);
    // Must be the position just written, or the next update would take this action's own step for
    // outside movement.
    previousPosition_ = position;
}
