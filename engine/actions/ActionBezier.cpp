/*
 * Moves a node along a cubic curve by adding offsets in _relative to the position it had at the
 * start. BezierBy uses its config as those offsets directly, while BezierTo derives them when it
 * starts and shares the rest of the update. Both need startWithTarget before the first update,
 * since it sets the start position and the record of outside movement.
 */
#include "engine/actions/ActionBezier.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

// One coordinate of the cubic curve starting at 0.
float bezierAt(float c1, float c2, float end, float t) {
    // The start is 0, so its term drops out. With c1 = 0, c2 = 10, end = 10 and t = 0.5 the sum is
    // 0 + 3.75 + 1.25 = 5.
    const float u = 1.f - t;
    return 3.f * u * u * t * c1 + 3.f * u * t * t * c2 + t * t * t * end;
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return finishCreate(new (std::nothrow) BezierBy(),
                        [&](BezierBy* action) { return action->initWithConfig(duration, config); });
}

bool BezierBy::initWithConfig(float duration, const BezierConfig& config) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    _config = config;
    _relative = config;
    return true;
}

BezierBy* BezierBy::clone() const {
    return create(getDuration(), _config);
}

BezierBy* BezierBy::reverse() const {
    // Seen from the end point, the curve runs back through the control points in turn.
    const Vec2 back = Vec2() - _config.endPosition;
    BezierConfig reversed;
    // On one axis, control points 10 and 30 with end 40 give back = -40 and the reversed points
    // -10, -30 and -40.
    reversed.controlPoint_1 = _config.controlPoint_2 + back;
    reversed.controlPoint_2 = _config.controlPoint_1 + back;
    reversed.endPosition = back;
    return create(getDuration(), reversed);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _previous = _start;
    _outside = Vec2();
}

Vec2 BezierBy::positionAt(float t) const {
    return _start + Vec2(bezierAt(_relative.controlPoint_1.x, _relative.controlPoint_2.x,
                                  _relative.endPosition.x, t),
                         bezierAt(_relative.controlPoint_1.y, _relative.controlPoint_2.y,
                                  _relative.endPosition.y, t));
}

void BezierBy::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    // Whatever moved the node since the last update is kept for good: if this action left x at 50
    // and it is now 53, then 3 is added to every later position.
    _outside = _outside + (target->getPosition() - _previous);
    const Vec2 position = positionAt(t) + _outside;
    target->setPosition(position);
    // Includes the outside movement, so the next difference counts only what is new.
    _previous = position;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return finishCreate(new (std::nothrow) BezierTo(),
                        [&](BezierTo* action) { return action->initWithConfig(duration, config); });
}

BezierTo* BezierTo::clone() const {
    return create(getDuration(), _config);
}

BezierTo* BezierTo::reverse() const {
    return nullptr;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // The base call has to come first because it sets _start. _config stays absolute, so a later
    // start from another place still leads to the same end.
    _relative.controlPoint_1 = _config.controlPoint_1 - _start;
    _relative.controlPoint_2 = _config.controlPoint_2 - _start;
    _relative.endPosition = _config.endPosition - _start;
}

Vec2 BezierTo::positionAt(float t) const {
    // Adding the start back to end minus start can round; returning the given point avoids that.
    return t == 1.f ? _config.endPosition : BezierBy::positionAt(t);
}

} // namespace engine
