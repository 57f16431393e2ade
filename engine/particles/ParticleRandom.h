#pragma once

#include <cstdint>

namespace engine {

// The particles' own generator, so that emitting never consumes the C library's sequence the
// game's rules draw from (and tests seed). A small xorshift: fast, and the same everywhere.
class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
    void setSeed(uint64_t seed) { state_ = seed ? seed : 0x9E3779B97F4A7C15ull; }

    // Uniform in [-1, 1).
    float minusOneToOne() { return float(next() >> 40) * (2.0f / 16777216.0f) - 1.0f; }

private:
    uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    uint64_t state_;
};

} // namespace engine
