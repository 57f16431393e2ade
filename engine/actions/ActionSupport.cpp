/*
 * Helpers for lists of actions: one finds the parts that run once and are over, the other copies a
 * list without its nulls, keeping the order.
 */
#include "engine/actions/ActionSupport.h"

#include "engine/base/Log.h"
#include "engine/scene/Action.h"

namespace engine::detail {

bool takesNoTime(const FiniteTimeAction* action) {
    // The action must not be null: a null fails the cast and is then dereferenced for its
    // duration.
    return dynamic_cast<const ActionInstant*>(action) != nullptr || action->getDuration() <= 0.f;
}

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                            const char* owner, bool trailingNullEndsList) {
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(actions.size());
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i]) {
            parts.push_back(actions[i]);
        } else if (!(trailingNullEndsList && i + 1 == actions.size())) {
            // With the flag set, {a, null, b, null} logs position 1 only; the null at 3 just ends
            // the list.
            log("%s::create skips a null action at position %zu", owner, i);
        }
    }
    return parts;
}

} // namespace engine::detail
