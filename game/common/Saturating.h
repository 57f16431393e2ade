#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// Every stored number (gold, extra cards, scores, totals, combos) changes through these: at the
// ends of the range it stays there instead of wrapping to the other end.
inline int saturate(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

inline int saturatingAdd(int a, int b) {
    return saturate(int64_t{a} + int64_t{b});
}

// Truncation toward zero, as a plain conversion, but defined for every float: NaN gives 0 and a
// value outside the range gives its end.
inline int saturatingTrunc(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483648.f) {
        return INT_MAX;
    }
    if (v <= -2147483648.f) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}
