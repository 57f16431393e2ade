/*
 * Turns frame time into progress for actions. startWithTarget rewinds the state, step works out
 * how far the action has come and hands that to the virtual update, and isDone reports the end. An
 * interval spends its first step on its starting state, while an instant action goes straight to
 * its final one.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Frame steps are floats; this absorbs their rounding so that D seconds of whole frames end
// exactly on the frame that reaches D, never one frame later.
constexpr double kTimeTolerance = 1e-6;
} // namespace

Action* Action::clone() const {
    return nullptr;
}

Action* Action::reverse() const {
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

// A plain action counts as done from the start, so ActionManager::update removes it after a single
// step.
bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.f);
    elapsed_ = 0.0;
    firstStep_ = true;
    done_ = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    firstStep_ = true;
    done_ = false;
}

bool ActionInterval::isDone() const {
    return done_;
}

void ActionInterval::step(float dt) {
    if (done_) {
        return;
    }
    if (firstStep_) {
        firstStep_ = false;
        elapsed_ = 0.0;
        if (duration_ <= 0.f) {
            done_ = true;
            update(1.f);
        } else {
            update(0.f);
        }
        return;
    }
    // A negative dt counts as zero. With a duration of 1 and a dt of 0.25, the steps after the
    // first give update(0.25), update(0.5), update(0.75) and update(1).
    elapsed_ += std::max(dt, 0.f);
    if (elapsed_ + kTimeTolerance >= duration_) {
        elapsed_ = std::max(elapsed_, static_cast<double>(duration_));
        // Set before update, with nothing touched after it, so a restart made inside update is not
        // overwritten.
        done_ = true;
        update(1.f);
        return;
    }
    update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) {
        return;
    }
    done_ = true;
    update(1.f);
}

} // namespace engine
