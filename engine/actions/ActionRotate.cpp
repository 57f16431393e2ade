/*
 * Turns a node by interpolating from the angles it had at the start, either to fixed angles or by
 * a fixed amount. The in-plane angle is kept in z, so the 2-D and 3-D forms share the same
 * arithmetic and differ only in readAngles() and writeAngles(). startWithTarget() must run before
 * update(), which writes absolute angles computed from that start; rotation set by others in
 * between is therefore overwritten, not added.
 */
#include "engine/actions/ActionRotate.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {

// The signed turn from one angle to another, at most half a turn either way.
float shortestTurn(float from, float to) {
    // fmod keeps the sign and leaves less than a full turn, so one correction by 360 is enough.
    // From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340, which
    // becomes -20. Exactly half a turn keeps its sign: 0 to 180 gives 180, and 180 to 0 gives
    // -180.
    float diff = std::fmod(to - from, 360.f);
    if (diff > 180.f) {
        diff -= 360.f;
    } else if (diff < -180.f) {
        diff += 360.f;
    }
    return diff;
}

Vec3 readAngles(const Node* node, bool is3D) {
    return is3D ? node->getRotation3D() : Vec3(0.f, 0.f, node->getRotation());
}

void writeAngles(Node* node, const Vec3& angles, bool is3D) {
    if (is3D) {
        node->setRotation3D(angles);
    } else {
        node->setRotation(angles.z);
    }
}

} // namespace

RotateTo* RotateTo::create(float duration, float angle) {
    return finishCreate(new (std::nothrow) RotateTo(), [&](RotateTo* action) {
        return action->initWithAngles(duration, Vec3(0.f, 0.f, angle), false);
    });
}

RotateTo* RotateTo::create(float duration, const Vec3& angles) {
    return finishCreate(new (std::nothrow) RotateTo(), [&](RotateTo* action) {
        return action->initWithAngles(duration, angles, true);
    });
}

bool RotateTo::initWithAngles(float duration, const Vec3& angles, bool is3D) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    _end = angles;
    _is3D = is3D;
    return true;
}

RotateTo* RotateTo::clone() const {
    return finishCreate(new (std::nothrow) RotateTo(), [&](RotateTo* action) {
        return action->initWithAngles(getDuration(), _end, _is3D);
    });
}

RotateTo* RotateTo::reverse() const {
    return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = readAngles(target, _is3D);
    // Each axis takes its own short way, independently of the other two. For a start of 350 and an
    // end of 10 the path climbs towards 370, and the final update then writes 10, the same
    // orientation.
    _diff = Vec3(shortestTurn(_start.x, _end.x), shortestTurn(_start.y, _end.y),
                 shortestTurn(_start.z, _end.z));
}

void RotateTo::update(float t) {
    if (!getTarget()) {
        return;
    }
    // The way there is the short one; the end state is the angle asked for, which differs
    // from the path's end by whole turns at most.
    writeAngles(getTarget(), t == 1.f ? _end : _start + _diff * t, _is3D);
}

RotateBy* RotateBy::create(float duration, float angle) {
    return finishCreate(new (std::nothrow) RotateBy(), [&](RotateBy* action) {
        return action->initWithAngles(duration, Vec3(0.f, 0.f, angle), false);
    });
}

RotateBy* RotateBy::create(float duration, const Vec3& angles) {
    return finishCreate(new (std::nothrow) RotateBy(), [&](RotateBy* action) {
        return action->initWithAngles(duration, angles, true);
    });
}

bool RotateBy::initWithAngles(float duration, const Vec3& angles, bool is3D) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    _delta = angles;
    _is3D = is3D;
    return true;
}

RotateBy* RotateBy::clone() const {
    return finishCreate(new (std::nothrow) RotateBy(), [&](RotateBy* action) {
        return action->initWithAngles(getDuration(), _delta, _is3D);
    });
}

RotateBy* RotateBy::reverse() const {
    return finishCreate(new (std::nothrow) RotateBy(), [&](RotateBy* action) {
        // Only the amount is negated, so the reverse starts from whatever angle the node has when
        // it runs.
        return action->initWithAngles(getDuration(), _delta * -1.f, _is3D);
    });
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = readAngles(target, _is3D);
}

void RotateBy::update(float t) {
    if (!getTarget()) {
        return;
    }
    // The amount is not reduced to a short way: a delta of 720 makes two full turns, and a start
    // of 30 ends at 750.
    writeAngles(getTarget(), _start + _delta * t, _is3D);
}

} // namespace engine
