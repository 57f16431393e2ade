// The desktop ads as a player meets them: a panel over the running scene that takes every
// touch, closes from its close box, counts a rewarded video down on game time and then pays.
#include "engine/services/SceneAdPresenter.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/DesktopAdNetwork.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes the callbacks down in order as text, so that a test can compare the whole history,
// including that nothing extra came. The amount is cut to a whole number: 1.0 reads "reward video
// 1".
struct Events : AdListener {
    std::vector<std::string> seen;
    void adViewWillDismissScreen(const std::string& n) override { seen.push_back("dismiss " + n); }
    void reward(const std::string& n, const std::string&, double amount) override {
        seen.push_back("reward " + n + " " + std::to_string(static_cast<int>(amount)));
    }
};

// Each test runs once per screen width given by the parameter. The harness supplies the scene and
// the touches, the network owns the presenter, and the tests look at the presenter's nodes and at
// what the listener recorded.
class SceneAdPresenterTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>(GetParam(), 640);
        h->runScene(Scene::create());
        network = std::make_unique<DesktopAdNetwork>();
        auto owned = std::make_unique<SceneAdPresenter>(*network, "fonts/Borghs_Normal.ttf");
        // Kept before ownership moves to the network; the pointer is good only until the network
        // is reset.
        presenter = owned.get();
        network->setPresenter(std::move(owned));
        network->setListener(&events);
        network->init();
        network->load("interstitial");
        network->load("banner");
        h->frames(1); // the loads are reported on the main thread
    }
    // The network goes first, and the presenter it owns with it, while the harness that runs the
    // scene still exists.
    void TearDown() override {
        network.reset();
        h.reset();
    }
    // A touch listener under the panel, to see whether anything gets through.
    int touchesBelow() const { return below; }
    void listenBelow() {
        Node* layer = Node::create();
        layer->setContentSize(Size(GetParam(), 640));
        h->scene()->addChild(layer);
        auto* listener = EventListenerTouchOneByOne::create();
        // Counts at the start of a touch and wherever it lands, as no position is checked, so one
        // touch let through by the panel is enough to show.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++below;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, layer);
    }

    std::unique_ptr<GameHarness> h;
    std::unique_ptr<DesktopAdNetwork> network;
    SceneAdPresenter* presenter = nullptr;
    Events events;
    int below = 0;
};

TEST_P(SceneAdPresenterTest, TheHouseAdTakesEveryTouchUntilItsCloseBoxIsTapped) {
    listenBelow();
    network->show("interstitial");
    ASSERT_NE(presenter->overlay(), nullptr);
    EXPECT_EQ(presenter->overlay()->getParent(), h->scene());
    EXPECT_FALSE(h->saveFrame("ad-house-" + std::to_string(GetParam()) + ".png").empty());

    // One tap in the middle and one near the corner: neither may reach the listener below nor
    // close the ad.
    h->tap(GetParam() / 2.f, 320);
    h->tap(10, 10);
    EXPECT_EQ(touchesBelow(), 0);
    EXPECT_TRUE(network->overlayShown());

    h->tapNode(presenter->closeBox());
    h->frames(1);
    EXPECT_FALSE(network->overlayShown());
    EXPECT_EQ(h->findByName("adOverlay"), nullptr);
    EXPECT_EQ(events.seen, std::vector<std::string>{"dismiss interstitial"});
    // The same corner tap now counts, which proves that the listener worked all along and that the
    // panel was what held the touches back.
    h->tap(10, 10);
    EXPECT_EQ(touchesBelow(), 1);
}

TEST_P(SceneAdPresenterTest, TheRewardedPanelCountsDownOnGameTimeThenPays) {
    ASSERT_TRUE(network->isAvailable("video"));
    network->show("video");
    EXPECT_EQ(presenter->message()->getString(), "Reward in 5 s");
    // 5 - 2.05 leaves 2.95 s, shown as 3: the seconds left are rounded up. The odd 0.05 keeps the
    // check off the exact moment the number changes.
    h->advance(2.05f);
    EXPECT_EQ(presenter->message()->getString(), "Reward in 3 s");
    EXPECT_TRUE(events.seen.empty());
    // 5.05 s in all, just past the end of the countdown. The reward comes while the panel is still
    // open, and the dismissal is only reported once the close box is tapped.
    h->advance(3.f);
    EXPECT_EQ(events.seen, std::vector<std::string>{"reward video 1"});
    // The expected text is built from a paid overlay state, so the wording isn't repeated here.
    EXPECT_EQ(presenter->message()->getString(), SceneAdPresenter::messageFor([] {
                  AdOverlay paid;
                  paid.rewarded = true;
                  paid.rewardPaid = true;
                  return paid;
              }()));
    EXPECT_FALSE(h->saveFrame("ad-rewarded-" + std::to_string(GetParam()) + ".png").empty());
    h->tapNode(presenter->closeBox());
    h->frames(1);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"reward video 1", "dismiss video"}));
}

TEST_P(SceneAdPresenterTest, ClosedEarlyTheVideoPaysNothing) {
    network->show("video");
    h->advance(4.f);
    h->tapNode(presenter->closeBox());
    // Game time runs on to 7 s, past the 5 s the reward needs, to show that closing at 4 s ended
    // the countdown for good.
    h->advance(3.f);
    EXPECT_EQ(events.seen, std::vector<std::string>{"dismiss video"});
}

TEST_P(SceneAdPresenterTest, TheAdsFollowANewSceneAndTheBannerGoesWhenHidden) {
    network->show("banner");
    network->show("interstitial");
    Scene* next = Scene::create();
    // Both ads were attached to the old scene; after one frame they must hang under the new one.
    h->runScene(next);
    h->frames(1);
    ASSERT_NE(presenter->overlay(), nullptr);
    EXPECT_EQ(presenter->overlay()->getParent(), next);
    EXPECT_EQ(presenter->banner()->getParent(), next);
    // Still closable on the new scene.
    h->tapNode(presenter->closeBox());
    h->frames(1);
    EXPECT_FALSE(network->overlayShown());
    network->hide("banner");
    EXPECT_EQ(presenter->banner(), nullptr);
    EXPECT_EQ(h->findByName("adBanner"), nullptr);
}

// Two widths at the same height of 640. The width is part of the saved picture names, so the runs
// don't overwrite each other.
INSTANTIATE_TEST_SUITE_P(Widths, SceneAdPresenterTest, ::testing::Values(1136, 1386));

} // namespace
