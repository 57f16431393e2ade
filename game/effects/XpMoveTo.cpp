/*
 * Turns a move to a fixed place into an XpMoveBy move: the offset is worked out when the action
 * starts, and the base class does the rest.
 */
#include "effects/XpMoveTo.h"

#include "engine/scene/Node.h"

using engine::Vec2;
using engine::Vec3;

XpMoveTo* XpMoveTo::create(float duration, const Vec3& position) {
    return engine::finishCreate(new (std::nothrow) XpMoveTo(), [&](XpMoveTo* action) {
        return action->initWithDuration(duration, position);
    });
}

XpMoveTo* XpMoveTo::create(float duration, const Vec2& position) {
    // The 2-D form ends at depth 0, whatever depth the node had.
    return create(duration, Vec3(position.x, position.y, 0.f));
}

XpMoveTo::~XpMoveTo() = default;

bool XpMoveTo::initWithDuration(float duration, const Vec3& position) {
    if (!XpMoveBy::initWithDuration(duration, Vec3::kZero)) {
        return false;
    }
    endPosition_ = position;
    return true;
}

XpMoveTo* XpMoveTo::clone() const {
    return create(getDuration(), endPosition_);
}

XpMoveTo* XpMoveTo::reverse() const {
    return nullptr;
}

void XpMoveTo::startWithTarget(engine::Node* target) {
    XpMoveBy::startWithTarget(target);
    // From (10, 0) to (50, 0) this gives (40, 0).
    offset_ = endPosition_ - target->getPosition3D();
}
