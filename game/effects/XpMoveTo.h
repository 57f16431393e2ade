#pragma once

#include "effects/XpMoveBy.h"

// Moves to a 3-D position with the hop of XpMoveBy; a move to where the node already is still
// hops.
class XpMoveTo : public XpMoveBy {
public:
    static XpMoveTo* create(float duration, const engine::Vec3& position);
    static XpMoveTo* create(float duration, const engine::Vec2& position);

    ~XpMoveTo() override;
    XpMoveTo* clone() const override;
    // The way back depends on where the node was; there is none.
    XpMoveTo* reverse() const override;
    void startWithTarget(engine::Node* target) override;

    const engine::Vec3& getEndPosition() const { return endPosition_; }

protected:
    XpMoveTo() = default;
    bool initWithDuration(float duration, const engine::Vec3& position);

    engine::Vec3 endPosition_;
};
