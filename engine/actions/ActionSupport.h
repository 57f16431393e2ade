#pragma once

#include <vector>

namespace engine {

class FiniteTimeAction;

namespace detail {

// Time is summed frame by frame in floats, so a boundary counts as reached this close to it:
// far below a frame, far above the drift of a long sum.
constexpr float kBoundaryEpsilon = 1e-4f;

// An instant, or an interval that takes no time: a part that runs once and is over.
bool takesNoTime(const FiniteTimeAction* action);

// The parts of a sequence or spawn without nulls (a failed create upstream); each null is
// logged under `owner`. A variadic list may end with one null, which is not an error.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                            const char* owner, bool trailingNullEndsList);

} // namespace detail
} // namespace engine
