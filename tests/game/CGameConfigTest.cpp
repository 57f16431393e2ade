#include "data/CGameConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(CGameConfigTest, CardScaleAndRatiosFollowTheDesignSize) {
    struct Case {
        float w, h, scale;
    } cases[] = {{960, 640, 0.9f},  {1136, 640, 0.9f},        {1386, 640, 0.9f},
                 {1024, 768, 1.0f}, {1024, 640.00005f, 0.9f}, {1024, 641, 1.0f}};
    for (const auto& c : cases) {
        CGameConfig config(c.w, c.h);
        EXPECT_FLOAT_EQ(config.GetCardScale(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(config.GetWidthRatio(), c.w / 1024.0f);
        EXPECT_FLOAT_EQ(config.GetHeightRatio(), c.h / 768.0f);
    }
}

} // namespace
