#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

// Runs an action a number of times in a row; its duration is the inner duration times the
// count. Every round starts afresh on the target and ends with its exact end state.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override; // the inner action reversed, as often; null if it cannot
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 0;
    unsigned _roundsDone = 0;
    bool _instant = false;
    bool _running = false;
};

// Runs an action again and again and is never done. Time left over when a round ends goes
// into the next, so the rhythm does not drift with the frame rate.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override; // null if the inner action cannot reverse
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;
    bool isEndless() const override { return true; }

    ActionInterval* getInnerAction() const { return _inner; }

private:
    bool initWithAction(ActionInterval* action);
    void restartInner();

    RefPtr<ActionInterval> _inner;
    bool _running = false;
};

} // namespace engine
