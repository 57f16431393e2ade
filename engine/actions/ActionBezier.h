#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

// A cubic curve from the target's position through two control points to an end point.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// Flies the target along a curve whose points are offsets from its start position.
// Movement that other actions give the node meanwhile is added, as with MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override; // the same curve flown backwards from its end
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithConfig(float duration, const BezierConfig& config);
    virtual Vec2 positionAt(float t) const;

    BezierConfig _config;   // as given
    BezierConfig _relative; // offsets from the start position
    Vec2 _start;
    Vec2 _outside;
    Vec2 _previous;
};

// Flies the target along a curve given in absolute points; alone on a node it ends
// exactly on the end point.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    BezierTo* reverse() const override; // not reversible: null
    void startWithTarget(Node* target) override;

protected:
    Vec2 positionAt(float t) const override;
};

} // namespace engine
