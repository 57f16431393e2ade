#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

// Turns the target to an angle in degrees by the shorter way round and ends exactly on the
// angle asked for. The 2-D form turns in the plane; the 3-D form turns each axis of the
// node's 3-D rotation.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    static RotateTo* create(float duration, const Vec3& angles);

    RotateTo* clone() const override;
    RotateTo* reverse() const override; // not reversible: null
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithAngles(float duration, const Vec3& angles, bool is3D);

    Vec3 _end;
    Vec3 _start;
    Vec3 _diff;
    bool _is3D = false;
};

// Turns the target by an angle in degrees (2-D: in the plane; 3-D: on each axis).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    static RotateBy* create(float duration, const Vec3& angles);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithAngles(float duration, const Vec3& angles, bool is3D);

    Vec3 _delta;
    Vec3 _start;
    bool _is3D = false;
};

} // namespace engine
