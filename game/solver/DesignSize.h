#pragma once

#include <array>

namespace solver {

// A design resolution the game can choose; every one must play a level the same way.
struct DesignSize {
    float width = 1136;
    float height = 640;
};

inline constexpr std::array<DesignSize, 4> kDesignSizes = {
    DesignSize{960, 640}, DesignSize{1136, 640}, DesignSize{1386, 640}, DesignSize{1024, 768}};

} // namespace solver
