#pragma once

#include <cmath>
#include <concepts>
#include <cstdlib>

// A value of the C library generator over 2^31: uniform in [0, 1). In float the top 64 values
// would round up to exactly 1 (a bat card of suit 4), so they are held just below it; every
// other value comes out as it always has.
template <std::floating_point T = float> T fractionOf(int value) {
    const T fraction = static_cast<T>(static_cast<double>(value) / 2147483648.0);
    return fraction < T(1) ? fraction : std::nextafter(T(1), T(0));
}

// Every random choice of the game: the generator's next value as a fraction, one value a call,
// so the deals and their order stay those of the generator's stream.
template <std::floating_point T = float> T randomFraction() {
    return fractionOf<T>(std::rand());
}
