#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Scales the target to a scale (uniform, or width and height apart); ends exactly there.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override; // not reversible: null
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithScale(float duration, float scaleX, float scaleY);

    float _endX = 1.f;
    float _endY = 1.f;
    float _startX = 1.f;
    float _startY = 1.f;
};

// Multiplies the target's scale by a factor over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override; // divides by the factor; null for a zero factor
    void startWithTarget(Node* target) override;

protected:
    float _factorX = 1.f;
    float _factorY = 1.f;
};

} // namespace engine
