#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

// Moves by an offset and scales to a target scale while fading in over the first quarter,
// staying opaque through the middle half and fading out over the last quarter.
class LwFadeInOutMoveScale : public engine::ActionInterval {
public:
    static LwFadeInOutMoveScale* create(float duration, const engine::Vec2& offset, float endScale);

    ~LwFadeInOutMoveScale() override;
    LwFadeInOutMoveScale* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    LwFadeInOutMoveScale() = default;
    bool initWithDuration(float duration, const engine::Vec2& offset, float endScale);

    engine::Vec2 startPosition_;
    engine::Vec2 offset_;
    float startScale_ = 1.f;
    float endScale_ = 1.f;
    float deltaScale_ = 0.f;
};
