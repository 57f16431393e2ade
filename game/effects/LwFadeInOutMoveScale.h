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

    engine::Vec2 m_startPosition;
    engine::Vec2 m_offset;
    float m_startScale = 1.f;
    float m_endScale = 1.f;
    float m_deltaScale = 0.f;
};
