#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

// Moves by a 3-D offset along a straight line with a small vertical hop: up to just under 9
// points before t = 0.6, a 3-point step down there, back to 0 at the end. Movement that other
// actions give the node meanwhile adds to this one.
class XpMoveBy : public engine::ActionInterval {
public:
    static XpMoveBy* create(float duration, const engine::Vec3& offset);
    static XpMoveBy* create(float duration, const engine::Vec2& offset);

    ~XpMoveBy() override;
    XpMoveBy* clone() const override;
    XpMoveBy* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    const engine::Vec3& getOffset() const { return offset_; }

protected:
    XpMoveBy() = default;
    bool initWithDuration(float duration, const engine::Vec3& offset);

    engine::Vec3 offset_;
    engine::Vec3 startPosition_;
    engine::Vec3 previousPosition_;
};
