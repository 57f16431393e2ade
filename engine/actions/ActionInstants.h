#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

#include <functional>

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    Place* reverse() const override; // a copy
    void update(float t) override;

private:
    Vec2 _position;
};

// Makes the target visible; its reverse hides it.
class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

// Hides the target; its reverse shows it.
class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

// Takes the target out of its parent, by default with clean-up (its actions and schedules
// stop). The node stays alive until the end of the frame, so the step that removed it can
// finish safely.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override; // a copy
    void update(float t) override;

private:
    bool _cleanup = true;
};

// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    CallFunc* reverse() const override; // a copy
    void update(float t) override;

private:
    std::function<void()> _function;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override; // a copy
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

} // namespace engine
