/*
 * Checks the card scale and the two ratios that CGameConfig derives from the design size, first on
 * objects built directly and then on the shared instance, which reads the size from the director's
 * view when it is first asked for.
 */
#include "data/CGameConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

#include <gtest/gtest.h>

namespace {

TEST(CGameConfigTest, CardScaleAndRatiosFollowTheDesignSize) {
    struct Case {
        // The scale follows the height, 0.9 at 640 and 1.0 above it. The height 640.00005 is the
        // next float after 640 and still counts as 640, while 641 does not.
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

TEST(CGameConfigTest, TheSingleInstanceTakesTheDesignSizeWhenFirstAskedFor) {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::createHeadless("Gloamdeck", engine::Size(1024, 768));
    view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    // Any earlier instance would keep its old size, so it is dropped after the view is in place
    // and before the first request.
    Singleton<CGameConfig>::destroyForTests();
    EXPECT_FLOAT_EQ(Singleton<CGameConfig>::instance()->GetCardScale(), 1.0f);
    // Fixed from then on, whatever the view does later.
    view->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::EXACT_FIT);
    EXPECT_FLOAT_EQ(Singleton<CGameConfig>::instance()->GetCardScale(), 1.0f);
    EXPECT_FLOAT_EQ(Singleton<CGameConfig>::instance()->GetHeightRatio(), 1.0f);
    // Later tests must not inherit the 1024 by 768 instance or this view.
    Singleton<CGameConfig>::destroyForTests();
    director->setOpenGLView(nullptr);
    engine::AutoreleasePool::getInstance()->clear();
}

} // namespace
