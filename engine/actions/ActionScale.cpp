/*
 * Scales a node by interpolating width and height separately between the scale found at the start
 * and an end scale. ScaleBy only changes how that end is obtained: its startWithTarget()
 * multiplies the start scale by the factors, and the inherited update() does the rest.
 */
#include "engine/actions/ActionScale.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return finishCreate(new (std::nothrow) ScaleTo(), [&](ScaleTo* action) {
        return action->initWithScale(duration, scaleX, scaleY);
    });
}

bool ScaleTo::initWithScale(float duration, float scaleX, float scaleY) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    _endX = scaleX;
    _endY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), _endX, _endY);
}

ScaleTo* ScaleTo::reverse() const {
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    // Writes the end values directly to avoid rounding. Other values of t use the formula, so
    // eased progress above 1 overshoots the end.
    if (t == 1.f) {
        target->setScaleX(_endX);
        target->setScaleY(_endY);
        return;
    }
    target->setScaleX(_startX + (_endX - _startX) * t);
    target->setScaleY(_startY + (_endY - _startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return finishCreate(new (std::nothrow) ScaleBy(), [&](ScaleBy* action) {
        action->_factorX = factorX;
        action->_factorY = factorY;
        // The end scale of 1 is a placeholder; startWithTarget() replaces it before update() needs
        // it.
        return action->initWithScale(duration, 1.f, 1.f);
    });
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no reciprocal. Otherwise a factor of 2 reverses to 0.5, taking 3 to 6 and
    // back to 3.
    if (_factorX == 0.f || _factorY == 0.f) {
        return nullptr;
    }
    return create(getDuration(), 1.f / _factorX, 1.f / _factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Computed anew on every start, so repeated runs compound: with a factor of 1.5, a scale of 2
    // becomes 3, then 4.5.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

} // namespace engine
