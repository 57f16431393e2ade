/*
 * Moves a node by computing its position from a recorded start rather than by adding steps, while
 * keeping displacement that came from elsewhere. startWithTarget() records the start and must come
 * before update(), which compares the node with the position last written. MoveTo reuses that loop
 * and supplies its own offset and end point. Both forms share Vec3 arithmetic; _is3D selects the
 * node accessors.
 */
#include "engine/actions/ActionMove.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return finishCreate(new (std::nothrow) MoveBy(), [&](MoveBy* action) {
        return action->initWithDuration(duration, Vec3(delta.x, delta.y, 0.f), false);
    });
}

MoveBy* MoveBy::create(float duration, const Vec3& delta) {
    return finishCreate(new (std::nothrow) MoveBy(), [&](MoveBy* action) {
        return action->initWithDuration(duration, delta, true);
    });
}

bool MoveBy::initWithDuration(float duration, const Vec3& delta, bool is3D) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    _delta = delta;
    _is3D = is3D;
    return true;
}

MoveBy* MoveBy::clone() const {
    return finishCreate(new (std::nothrow) MoveBy(), [&](MoveBy* action) {
        return action->initWithDuration(getDuration(), _delta, _is3D);
    });
}

MoveBy* MoveBy::reverse() const {
    return finishCreate(new (std::nothrow) MoveBy(), [&](MoveBy* action) {
        return action->initWithDuration(getDuration(), _delta * -1.f, _is3D);
    });
}

Vec3 MoveBy::readPosition() const {
    if (_is3D) {
        return getTarget()->getPosition3D();
    }
    const Vec2 p = getTarget()->getPosition();
    return Vec3(p.x, p.y, 0.f);
}

void MoveBy::writePosition(const Vec3& position) {
    if (_is3D) {
        getTarget()->setPosition3D(position);
    } else {
        getTarget()->setPosition(Vec2(position.x, position.y));
    }
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = readPosition();
    _previous = _start;
    _outside = Vec3();
}

Vec3 MoveBy::positionAt(float t) const {
    return _start + _delta * t;
}

void MoveBy::update(float t) {
    if (!getTarget()) {
        return;
    }
    // A gap between the node's position and the last one written was made by something else. With
    // start x = 0 and delta 100, update(0.5) writes 50; if another action shifts the node to 60,
    // update(0.6) finds a gap of 10 and writes 60 + 10 = 70.
    _outside = _outside + (readPosition() - _previous);
    const Vec3 position = positionAt(t) + _outside;
    writePosition(position);
    // Without this the next update would count this action's own movement as outside movement.
    _previous = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return finishCreate(new (std::nothrow) MoveTo(), [&](MoveTo* action) {
        return action->initWithEnd(duration, Vec3(position.x, position.y, 0.f), false);
    });
}

MoveTo* MoveTo::create(float duration, const Vec3& position) {
    return finishCreate(new (std::nothrow) MoveTo(), [&](MoveTo* action) {
        return action->initWithEnd(duration, position, true);
    });
}

bool MoveTo::initWithEnd(float duration, const Vec3& end, bool is3D) {
    if (!MoveBy::initWithDuration(duration, Vec3(), is3D)) {
        return false;
    }
    _end = end;
    return true;
}

MoveTo* MoveTo::clone() const {
    return finishCreate(new (std::nothrow) MoveTo(), [&](MoveTo* action) {
        return action->initWithEnd(getDuration(), _end, _is3D);
    });
}

MoveTo* MoveTo::reverse() const {
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    if (!_is3D) {
        _end.z = _start.z;
    }
    // The offset depends on where the node is now, so it is worked out afresh at every start.
    _delta = _end - _start;
}

Vec3 MoveTo::positionAt(float t) const {
    // Rounding in start + delta could miss the end slightly, so t = 1 returns the stored value.
    return t == 1.f ? _end : _start + _delta * t;
}

} // namespace engine
