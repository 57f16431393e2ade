/*
 * Wraps an interval action and drives it with bent progress: start and stop are forwarded, and
 * update hands the inner action ease(t) in place of t. The wrapper takes over the inner duration,
 * so only the pace within that time changes. Reversing swaps an In curve for its Out partner
 * around the reversed inner action. The back curves leave 0..1 on the way, so an inner action has
 * to cope with such progress.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// The usual overshoot of the back curves: about 10 % past the end.
constexpr float kBackOvershoot = 1.70158f;

float bounceOut(float t) {
    if (t < 1.f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Float arithmetic misses the end points by an ulp or so; the curves must hit them.
float pinEnds(float t, float eased) {
    if (t == 0.f) {
        return 0.f;
    }
    if (t == 1.f) {
        return 1.f;
    }
    return eased;
}

// T is the opposite curve. An inner action that cannot be reversed yields null here, before create
// would log a missing action.
template <typename T> T* reverseEase(const ActionInterval* inner) {
    ActionInterval* back = inner->reverse();
    return back ? T::create(back) : nullptr;
}

} // namespace

ActionEase::~ActionEase() = default;

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase::create needs an action");
        return false;
    }
    _inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Lets the inner action do its own ending work, such as an Animate putting the original frame
    // back.
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The inner action gets its progress only from here.
    _inner->update(ease(t));
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseBounceOut(),
                        [&](EaseBounceOut* ease) { return ease->initWithAction(action); });
}
EaseBounceOut* EaseBounceOut::clone() const {
    // The inner action is cloned too, so the copy does not share start values or progress with
    // this one.
    return create(_inner->clone());
}
ActionEase* EaseBounceOut::reverse() const {
    return reverseEase<EaseBounceIn>(_inner);
}
float EaseBounceOut::ease(float t) const {
    return pinEnds(t, bounceOut(t));
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseBounceIn(),
                        [&](EaseBounceIn* ease) { return ease->initWithAction(action); });
}
EaseBounceIn* EaseBounceIn::clone() const {
    return create(_inner->clone());
}
ActionEase* EaseBounceIn::reverse() const {
    return reverseEase<EaseBounceOut>(_inner);
}
float EaseBounceIn::ease(float t) const {
    // The bounce curve turned by half a circle: t = 0.5 gives 1 - 0.7656 = 0.2344.
    return pinEnds(t, 1.f - bounceOut(1.f - t));
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseBackIn(),
                        [&](EaseBackIn* ease) { return ease->initWithAction(action); });
}
EaseBackIn* EaseBackIn::clone() const {
    return create(_inner->clone());
}
ActionEase* EaseBackIn::reverse() const {
    return reverseEase<EaseBackOut>(_inner);
}
float EaseBackIn::ease(float t) const {
    // Negative early on: t = 0.5 gives 0.25 * (1.3508 - 1.7016), about -0.088, so the inner action
    // runs slightly behind its start.
    return pinEnds(t, t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot));
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) EaseBackOut(),
                        [&](EaseBackOut* ease) { return ease->initWithAction(action); });
}
EaseBackOut* EaseBackOut::clone() const {
    return create(_inner->clone());
}
ActionEase* EaseBackOut::reverse() const {
    return reverseEase<EaseBackIn>(_inner);
}
float EaseBackOut::ease(float t) const {
    // Measured from the end, u runs from -1 to 0. At t = 0.5 the result is about 1.088, as far
    // past the end as EaseBackIn is before the start.
    const float u = t - 1.f;
    return pinEnds(t, u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f);
}

} // namespace engine
