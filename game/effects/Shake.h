#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

// Jitters the node around where it stood when the shake began, with a strength that decays to
// nothing: the last step puts it back exactly there.
class Shake : public engine::ActionInterval {
public:
    static Shake* create(float duration, float strengthX, float strengthY);

    ~Shake() override;
    Shake* clone() const override;
    Shake* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    // The progress is not used: the decay comes from the action's own elapsed time.
    void update(float t) override;

protected:
    Shake() = default;
    bool initWithDuration(float duration, float strengthX, float strengthY);

    float strengthX_ = 0.f;
    float strengthY_ = 0.f;
    engine::Vec2 initialPosition_;
};
