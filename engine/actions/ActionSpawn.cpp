/*
 * Runs its parts side by side on one clock whose length is that of the longest part.
 * startWithTarget() starts them together, and update() converts t to a time and gives each part
 * progress on its own duration. Parts that end early are held at their end state and stay started
 * until stop(). A part may stop the whole group from inside a call, so _running is tested between
 * parts.
 */
#include "engine/actions/ActionSpawn.h"

#include "engine/actions/ActionSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

using detail::kBoundaryEpsilon;

} // namespace

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new (std::nothrow) Spawn(), [&](Spawn* spawn) {
        return spawn->initWithActions(detail::withoutNulls(actions, "Spawn", false));
    });
}

Spawn* Spawn::createFromArguments(const std::vector<FiniteTimeAction*>& actions) {
    return finishCreate(new (std::nothrow) Spawn(), [&](Spawn* spawn) {
        return spawn->initWithActions(detail::withoutNulls(actions, "Spawn", true));
    });
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        Part part;
        part.action = action;
        part.instant = detail::takesNoTime(action);
        part.duration = part.instant ? 0.f : action->getDuration();
        longest = std::max(longest, part.duration);
        _parts.push_back(std::move(part));
    }
    return ActionInterval::initWithDuration(longest);
}

Spawn::~Spawn() = default;

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : _parts) {
        copies.push_back(part.action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const Part& part : _parts) {
        FiniteTimeAction* back = part.action->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    if (_running) {
        stop();
    }
    ActionInterval::startWithTarget(target);
    _running = true;
    for (Part& part : _parts) {
        part.finished = false;
        // Set before the call, so that a stop() made from within it also stops this part.
        part.started = true;
        part.action->startWithTarget(target);
        if (!_running) {
            return;
        }
    }
}

void Spawn::stop() {
    if (_running) {
        // Cleared first, so a nested stop() skips the loop; the started flags leave out parts that
        // were never reached.
        _running = false;
        for (Part& part : _parts) {
            if (part.started) {
                part.started = false;
                part.action->stop();
            }
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * getDuration();
    for (Part& part : _parts) {
        if (!_running) {
            return;
        }
        if (part.instant) {
            // Instants wait for the first update() and then run once per start, whatever t is.
            if (!part.finished) {
                part.finished = true;
                part.action->update(1.f);
            }
            continue;
        }
        // Several parts may tie for the longest, and each of them follows the clock past the end:
        // with a duration of 2, a time of 2.2 gives 1.1.
        const bool longest = part.duration >= getDuration();
        if (longest) {
            // Eased time may run past the end; the longest part follows it there.
            const bool atEnd = std::fabs(now - part.duration) <= kBoundaryEpsilon;
            part.action->update(atEnd ? 1.f : now / part.duration);
        } else if (now >= part.duration - kBoundaryEpsilon) {
            // The end state is applied once and not rewritten every frame. With durations of 1 and
            // 2, t = 0.75 is time 1.5: the short part gets 1 a single time, the long one 0.75.
            if (!part.finished) {
                part.finished = true;
                part.action->update(1.f);
            }
        } else {
            // If the time falls from 1.1 to 0.9, a 1-second part is moved back to 0.9, and
            // clearing the flag lets it finish again later.
            part.finished = false; // eased time may come back
            part.action->update(now / part.duration);
        }
    }
}

} // namespace engine
