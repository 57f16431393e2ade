#pragma once

#include <vector>

namespace engine {

class FiniteTimeAction;

namespace detail {

// A part's progress arrives as a float fraction of its composite's duration, so a boundary
// counts as reached this close to it: far below a frame, above the rounding of that fraction
// for any composite shorter than a couple of minutes.
constexpr float kBoundaryEpsilon = 1e-5f;

// An instant, or an interval that takes no time: a part that runs once and is over.
bool takesNoTime(const FiniteTimeAction* action);

// The parts of a sequence or spawn without nulls (a failed create upstream); each null is
// logged under `owner`. A variadic list may end with one null, which is not an error.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                            const char* owner, bool trailingNullEndsList);

} // namespace detail
} // namespace engine
