/*
 * Lasts for its duration without touching the target, so it works as a gap between other actions;
 * waiting has no direction, so reverse is a clone.
 */
#include "engine/actions/ActionDelay.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return finishCreate(new (std::nothrow) DelayTime(),
                        [&](DelayTime* action) { return action->initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

void DelayTime::update(float) {}

} // namespace engine
