#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager drives it: startWithTarget once,
// then step(dt) every frame until isDone(), then stop(). Composite actions (sequences, spawns,
// easings) drive their parts through startWithTarget / update / stop directly.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy, not started. The base class has nothing to copy and returns nullptr.
    virtual Action* clone() const;
    // The action that undoes this one, or nullptr where that makes no sense.
    virtual Action* reverse() const;

    virtual void startWithTarget(Node* target);
    // Detaches the action from its node; safe to call more than once.
    virtual void stop();
    virtual bool isDone() const;
    // Runs until it is removed, the same change over and over (a glow pulsing, a logo
    // breathing): nothing the player waits for.
    virtual bool isEndless() const { return false; }
    // One frame of time.
    virtual void step(float dt);
    // Progress t in 0..1; what a concrete action overrides.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started on; unlike the target it survives stop().
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known length.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    FiniteTimeAction* clone() const override { return nullptr; }
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.f;
};

// An action over `duration` seconds. Its first step after startWithTarget calls update(0) and
// consumes no time; each later step adds dt and calls update(elapsed / duration, clamped to 0..1).
// It is done on the step where the elapsed time reaches the duration, which calls update(1)
// exactly once. A zero duration completes on its first step with update(1).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    // Seconds since the first step; exactly the duration once done.
    float getElapsed() const { return static_cast<float>(elapsed_); }
    bool isFirstStep() const { return firstStep_; }

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;

    double elapsed_ = 0.0;
    bool firstStep_ = true;
    bool done_ = false;
};

// Happens at once: the first step calls update(1) and the action is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() = default;

    bool done_ = false;
};

} // namespace engine
