#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

// Moves the target by an offset. Movement that other actions give the node meanwhile is
// added to this one, so two moves running together on one node stack.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    static MoveBy* create(float duration, const Vec3& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    const Vec3& getDelta() const { return _delta; }

protected:
    bool initWithDuration(float duration, const Vec3& delta, bool is3D);
    // Where the motion lands at t, before outside movement is added.
    virtual Vec3 positionAt(float t) const;

    Vec3 readPosition() const;
    void writePosition(const Vec3& position);

    Vec3 _delta;
    Vec3 _start;
    Vec3 _outside;  // movement other actions gave the node since the start
    Vec3 _previous; // the position this action last set
    bool _is3D = false;
};

// Moves the target to a position; alone on a node it ends exactly there. A 2-D move keeps
// the node's z.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    static MoveTo* create(float duration, const Vec3& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override; // not reversible: null
    void startWithTarget(Node* target) override;

protected:
    bool initWithEnd(float duration, const Vec3& end, bool is3D);
    Vec3 positionAt(float t) const override;

    Vec3 _end;
};

} // namespace engine
