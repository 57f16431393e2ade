#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

// Runs an interval action on a reshaped clock. The shapes are the standard easing curves;
// every one is exactly 0 at t = 0 and exactly 1 at t = 1.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return _inner; }

    // The curve itself, for callers that ease a value by hand.
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);

    RefPtr<ActionInterval> _inner;
};

// Ends with a few decaying bounces, like a dropped ball.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override; // an EaseBounceIn of the reversed action
    float ease(float t) const override;
};

// Starts with a few growing bounces; the mirror of EaseBounceOut.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override; // an EaseBounceOut of the reversed action
    float ease(float t) const override;
};

// Backs up a little before going.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override; // an EaseBackOut of the reversed action
    float ease(float t) const override;
};

// Overshoots a little, then settles.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override; // an EaseBackIn of the reversed action
    float ease(float t) const override;
};

} // namespace engine
