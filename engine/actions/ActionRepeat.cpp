/*
 * Runs an inner action over and over, restarting it on the same target for each round. Repeat is
 * driven by progress: update() turns t into a count of rounds, finishes those that are due and
 * passes the rest to the current one. RepeatForever is driven by time: step() feeds the frame's
 * seconds to the inner action and carries the surplus over. Calls into the inner action can stop
 * the repeat itself, so _running is checked again before the next round goes on.
 */
#include "engine/actions/ActionRepeat.h"

#include "engine/actions/ActionSupport.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A frame far longer than a round runs at most this many rounds; the rest is dropped.
constexpr int kMaxRoundsPerStep = 64;

} // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return finishCreate(new (std::nothrow) Repeat(),
                        [&](Repeat* repeat) { return repeat->initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat::create needs an action");
        return false;
    }
    _inner = action;
    _times = times;
    _instant = detail::takesNoTime(action);
    // Instants give a total of 0; otherwise three rounds of 2 seconds give 6.
    return ActionInterval::initWithDuration(_instant ? 0.f : action->getDuration() * times);
}

Repeat::~Repeat() = default;

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    return back ? create(back, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    if (_running) {
        stop();
    }
    ActionInterval::startWithTarget(target);
    _roundsDone = 0;
    _running = true;
    // Instant rounds are started one by one in update(), so nothing is started for them here.
    if (!_instant && _times > 0) {
        _inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (_running) {
        // Cleared before the inner stop, so a nested stop() does not stop the inner action a
        // second time.
        _running = false;
        if (!_instant && _times > 0) {
            _inner->stop();
        }
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!_running || _times == 0) {
        return;
    }
    if (_instant) {
        // A repeat of instants takes no time, so it normally sees t = 1 at once.
        const float rounds = std::max(0.f, std::floor(t * static_cast<float>(_times) + 1e-4f));
        // With 3 rounds, t = 0.5 gives floor(1.5001) = 1 round due. At t = 1 the count is taken
        // directly, so rounding cannot lose a round.
        const unsigned due = t >= 1.f ? _times : std::min(_times, static_cast<unsigned>(rounds));
        while (_running && _roundsDone < due) {
            ++_roundsDone;
            _inner->startWithTarget(getTarget());
            _inner->update(1.f);
            _inner->stop();
        }
        return;
    }
    const float rounds = t * static_cast<float>(_times);
    // The tolerance is a time, while the comparisons below count rounds, hence the division by the
    // length of one round.
    const float epsilon = detail::kBoundaryEpsilon / _inner->getDuration();
    // Closes every due round except the last, which stays open until stop() so that it can receive
    // progress beyond its end. With 3 rounds and t = 0.7, rounds is 2.1: two rounds are closed and
    // the third gets about 0.1.
    while (_roundsDone + 1 < _times && rounds >= static_cast<float>(_roundsDone + 1) - epsilon) {
        _inner->update(1.f);
        if (!_running) {
            return;
        }
        _inner->stop();
        ++_roundsDone;
        if (!_running) {
            return;
        }
        _inner->startWithTarget(getTarget());
        if (!_running) {
            return;
        }
    }
    float local = rounds - static_cast<float>(_roundsDone);
    // Snapping matters because actions such as MoveTo write their exact end only when t equals 1.
    if (std::fabs(local - 1.f) <= epsilon) {
        local = 1.f;
    } else if (std::fabs(local) <= epsilon) {
        local = 0.f;
    }
    _inner->update(local);
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return finishCreate(new (std::nothrow) RepeatForever(),
                        [&](RepeatForever* repeat) { return repeat->initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("RepeatForever::create needs an action");
        return false;
    }
    _inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() = default;

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = _inner->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    if (_running) {
        stop();
    }
    ActionInterval::startWithTarget(target);
    _running = true;
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_running) {
        _running = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

// Stopping the inner action may stop this repeat too, in which case no new round may start.
void RepeatForever::restartInner() {
    _inner->stop();
    if (_running) {
        _inner->startWithTarget(getTarget());
    }
}

void RepeatForever::step(float dt) {
    if (!_running) {
        return;
    }
    if (_inner->getDuration() <= 0.f) {
        // A round takes no time: one round a frame.
        if (_inner->isDone()) {
            restartInner();
        }
        if (_running) {
            _inner->step(dt);
        }
        return;
    }
    if (_inner->isFirstStep()) {
        _inner->step(dt); // shows the start and, like any interval's first step, takes no time
        return;
    }
    float left = dt;
    for (int round = 0; round < kMaxRoundsPerStep; ++round) {
        // Read before the step, which advances the elapsed time. With a 1-second round at 0.9 and
        // 0.25 left, 0.1 finishes the round and 0.15 goes to the next.
        const float remaining = _inner->getDuration() - _inner->getElapsed();
        _inner->step(left);
        if (!_running || !_inner->isDone()) {
            return;
        }
        left -= remaining;
        restartInner();
        if (!_running) {
            return;
        }
        // This also uses up the new round's first step, which takes no time; otherwise the carried
        // time would be lost in the next pass.
        _inner->step(0.f); // the new round shows its start on the frame the last one ended
        if (!_running || left <= 0.f) {
            return;
        }
    }
}

// The rounds are advanced in step(), so a progress value has nothing to drive here.
void RepeatForever::update(float) {}

bool RepeatForever::isDone() const {
    return false;
}

} // namespace engine
