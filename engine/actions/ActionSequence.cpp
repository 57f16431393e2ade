/*
 * Lays its parts out on one timeline and plays them in order. initWithActions() gives each part a
 * begin and end time; update() turns t into a time, closes the parts that are over and passes
 * local progress to the current one. _current only moves forward until the next start, and at most
 * that one part is started at a time, which is what lets stopStartedPart() clean up.
 */
#include "engine/actions/ActionSequence.h"

#include "engine/actions/ActionSupport.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

using detail::kBoundaryEpsilon;

} // namespace

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new (std::nothrow) Sequence(), [&](Sequence* sequence) {
        return sequence->initWithActions(detail::withoutNulls(actions, "Sequence", false));
    });
}

Sequence* Sequence::createFromArguments(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new (std::nothrow) Sequence(), [&](Sequence* sequence) {
        return sequence->initWithActions(detail::withoutNulls(actions, "Sequence", true));
    });
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float time = 0.f;
    for (FiniteTimeAction* action : actions) {
        Part part;
        part.action = action;
        part.instant = detail::takesNoTime(action);
        // Durations of 1, an instant and 2 give the spans 0 to 1, 1 to 1 and 1 to 3.
        part.begin = time;
        time += part.instant ? 0.f : action->getDuration();
        part.end = time;
        _parts.push_back(std::move(part));
    }
    return ActionInterval::initWithDuration(time);
}

Sequence::~Sequence() = default;

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : _parts) {
        copies.push_back(part.action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
        FiniteTimeAction* back = it->action->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::stopStartedPart() {
    // The bound check covers an empty sequence. The flag is cleared before the call, so a nested
    // stop cannot stop the part twice.
    if (_current < _parts.size() && _parts[_current].started) {
        _parts[_current].started = false;
        _parts[_current].action->stop();
    }
}

void Sequence::startWithTarget(Node* target) {
    if (_running) {
        stopStartedPart(); // restarted without a stop, as a repeat does
    }
    ActionInterval::startWithTarget(target);
    for (Part& part : _parts) {
        part.started = false;
        // Lets instant parts run again when the sequence is replayed.
        part.ran = false;
    }
    _current = 0;
    _running = true;
}

void Sequence::stop() {
    if (_running) {
        _running = false;
        stopStartedPart();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!_running || _parts.empty()) {
        return;
    }
    const float now = t * getDuration();
    // Any part may stop this sequence (a callback, a node removed with clean-up): after
    // every call into a part, check before going on.
    for (;;) {
        Part& part = _parts[_current];
        if (!part.started) {
            part.started = true;
            // Started only when reached, so the part reads the state its predecessor left: a
            // MoveBy after a MoveTo begins at the MoveTo's end.
            part.action->startWithTarget(getTarget());
            if (!_running) {
                return;
            }
        }
        // An instant in last place stays current over later updates; the ran flag keeps it from
        // running again.
        if (part.instant && !part.ran) {
            part.ran = true;
            part.action->update(1.f);
            if (!_running) {
                return;
            }
        }
        const bool last = _current + 1 == _parts.size();
        // The last part is never closed here; it stays started until stop().
        if (last || now < part.end - kBoundaryEpsilon) {
            break;
        }
        if (!part.instant) {
            // The frame may have jumped past the end, so the exact end state is applied before the
            // next part starts. For a 1-second part followed by a 2-second one, time 1.5 finishes
            // the first and gives the second 0.25.
            part.action->update(1.f);
            if (!_running) {
                return;
            }
        }
        part.started = false;
        part.action->stop();
        if (!_running) {
            return;
        }
        ++_current;
    }
    const Part& part = _parts[_current];
    // An instant has already run above, and its empty span would make the division below divide by
    // zero.
    if (part.instant) {
        return;
    }
    // Eased time may run past either end; only the first and last parts see it.
    float local = (now - part.begin) / (part.end - part.begin);
    // Actions such as MoveTo test for t equal to 1, so a time within the tolerance is snapped.
    if (std::fabs(now - part.end) <= kBoundaryEpsilon) {
        local = 1.f;
    } else if (std::fabs(now - part.begin) <= kBoundaryEpsilon) {
        local = 0.f;
    }
    part.action->update(local);
}

} // namespace engine
