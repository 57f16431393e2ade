// The mouse wheel on the level list and the chapter pages: the same ends and the same memory
// (the profile's stored scroll position and current chapter) as a finger's drag.
#include "data/CUserData.h"
#include "menus/GameSelectLayer.h"
#include "menus/PpButton.h"
#include "menus/ThemeSelectLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

class MouseWheelScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        user_ = h_.profile().load();
        user_->SetUnlockLevels(600);
        user_->SetRate(true);
        h_.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
    }
    engine::ui::ScrollView* openLevels(int theme) {
        h_.runScene(GameSelectLayer::scene(theme));
        h_.advance(1.f);
        auto* layer = h_.find<GameSelectLayer>();
        return layer != nullptr ? layer->getScrollView() : nullptr;
    }
    // Leaves through the back button (the list's position is stored then) and comes back.
    engine::ui::ScrollView* leaveAndReturn(int theme) {
        h_.tapNode(h_.findByName("btn_back"));
        h_.advance(1.f);
        return openLevels(theme);
    }
    void wheel(float notches, int times = 1) {
        for (int i = 0; i < times; ++i) {
            h_.wheel(568.f, 350.f, notches);
            h_.frames(1);
        }
        h_.advance(0.5f);
    }

    GameHarness h_{1136, 640};
    CUserData* user_ = nullptr;
};

TEST_F(MouseWheelScreensTest, TheLevelListScrollsBetweenTheEndsOfADragAndReopensThere) {
    engine::ui::ScrollView* list = openLevels(1);
    ASSERT_NE(list, nullptr);
    const float top = list->getInnerContainerPosition().y;
    wheel(-1.f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + engine::ui::ScrollView::kWheelStep);

    wheel(-1.f, 40); // far past the end
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.f);
    list = leaveAndReturn(1);
    EXPECT_FLOAT_EQ(user_->getSelectPos(1), 1000.f) << "stored as a drag to the end stores it";
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.f);

    wheel(1.f, 40);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 0.f);
    wheel(-1.f, 8); // part way: kept where the wheel left it
    const int perMille = h_.find<GameSelectLayer>()->scrollPerMille();
    list = leaveAndReturn(1);
    EXPECT_FLOAT_EQ(user_->getSelectPos(1), float(perMille));
    EXPECT_NEAR(list->getScrolledPercentVertical(), perMille / 10.f, 0.1f);

    // Over the back button, below the list, the wheel does nothing.
    const float y = list->getInnerContainerPosition().y;
    h_.wheel(568.f, 50.f, -1.f);
    h_.advance(0.5f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, y);
}

TEST_F(MouseWheelScreensTest, TheWheelTurnsTheChapterPagesAndTheChapterIsRemembered) {
    h_.runScene(ThemeSelectLayer::scene(0));
    h_.advance(1.f);
    auto* layer = h_.find<ThemeSelectLayer>();
    ASSERT_NE(layer, nullptr);
    h_.audio().clear();
    wheel(-1.f);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    EXPECT_TRUE(layer->getLeftArrow()->isVisible()) << "the arrows follow, as after a swipe";
    EXPECT_EQ(h_.audio().filesOf(engine::RecordingAudioBackend::Kind::PlayEffect).size(), 1u)
        << "the page's slide sound";
    wheel(-1.f, 10);
    EXPECT_EQ(layer->getCurrentPage(), ThemeSelectLayer::kLastPage);
    EXPECT_FALSE(layer->getRightArrow()->isVisible());
    wheel(1.f, 2);
    EXPECT_EQ(layer->getCurrentPage(), ThemeSelectLayer::kLastPage - 2);

    h_.tapNode(h_.findByName("btn_back"));
    h_.advance(1.f);
    EXPECT_EQ(user_->GetCurTheme(), ThemeSelectLayer::kLastPage - 2);
}

} // namespace
