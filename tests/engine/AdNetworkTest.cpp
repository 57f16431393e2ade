/*
 * Exercises the desktop ad network and the scripted one used as a test double. Calls on the
 * desktop network change the headless presenter at once but queue their listener events on the
 * main thread, so a test checks the screen directly and calls drain() to receive the events. The
 * listener turns callbacks into strings, which makes order and arguments comparable as one list.
 * Time for the rewarded video passes only through tick(). The scripted network has no queue in
 * between: its fire calls reach the listener directly.
 */
#include "engine/core/MainThreadQueue.h"
#include "engine/services/DesktopAdNetwork.h"
#include "engine/services/ScriptedAdNetwork.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct RecordingListener : AdListener {
    std::vector<std::string> events;
    void adViewDidReceiveAd(const std::string& n) override { events.push_back("received " + n); }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string& m) override {
        events.push_back("failed " + n + ": " + m);
    }
    void adViewWillPresentScreen(const std::string& n) override {
        events.push_back("willPresent " + n);
    }
    void adViewDidDismissScreen(const std::string& n) override {
        events.push_back("didDismiss " + n);
    }
    void adViewWillDismissScreen(const std::string& n) override {
        events.push_back("willDismiss " + n);
    }
    void adViewWillLeaveApplication(const std::string& n) override {
        events.push_back("willLeave " + n);
    }
    void reward(const std::string& n, const std::string& c, double a) override {
        // The cast drops the fraction so that an amount of 1.0 reads "1"; std::to_string on the
        // double would give "1.000000".
        events.push_back("reward " + n + " " + c + " " + std::to_string(static_cast<int>(a)));
    }
    // Empties the list as it returns it, so each check sees only the events since the last one.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

class DesktopAdNetworkTest : public ::testing::Test {
protected:
    DesktopAdNetworkTest() {
        auto presenter = std::make_unique<HeadlessAdPresenter>();
        // Taken before the move below, which hands the presenter over to the network.
        screen = presenter.get();
        ads = std::make_unique<DesktopAdNetwork>(std::move(presenter));
        // The queue is shared by the whole process, so callbacks left by an earlier test would
        // otherwise run in this one's first drain.
        MainThreadQueue::getInstance()->clear();
    }
    // Runs before the members are destroyed, so no queued callback remains when the network and
    // the listener go.
    ~DesktopAdNetworkTest() override { MainThreadQueue::getInstance()->clear(); }
    Events drain() {
        MainThreadQueue::getInstance()->drain();
        return listener.take();
    }

    // The start-up order of the game: init, load before the listener is set, then set it.
    void startLikeTheGame() {
        ads->init();
        ads->load("banner");
        ads->load("interstitial");
        ads->setListener(&listener);
        // The video is reported first without a load call, because init() loads it.
        ASSERT_EQ(drain(), (Events{"received video", "received banner", "received interstitial"}));
    }

    // Declared before the network and so destroyed after it, which keeps the network's listener
    // pointer valid to the end.
    RecordingListener listener;
    // Not owned: it points into the network and must not be used after ads is reset.
    HeadlessAdPresenter* screen = nullptr;
    std::unique_ptr<DesktopAdNetwork> ads;
};

} // namespace

TEST_F(DesktopAdNetworkTest, PlacementsLoadAsynchronouslyAndReachAListenerSetLater) {
    ads->init();
    ads->load("interstitial");
    EXPECT_FALSE(ads->isAvailable("interstitial")) << "loading takes until the next frame";
    ads->setListener(&listener);
    // The listener is looked up on delivery, not when load() is called, so events queued before
    // setListener() still reach it.
    EXPECT_EQ(drain(), (Events{"received video", "received interstitial"}));
    ads->load("banner");
    drain();
    for (const char* name : {"banner", "interstitial", "video"}) {
        EXPECT_TRUE(ads->isAvailable(name)) << name;
    }
    ads->load("popup");
    EXPECT_EQ(drain(), (Events{"failed popup: unknown placement"}));
}

TEST_F(DesktopAdNetworkTest, TheInterstitialShowsAHouseAdUntilClosedAndMustBeLoadedAgain) {
    startLikeTheGame();
    ads->show("interstitial");
    EXPECT_TRUE(screen->overlayVisible);
    EXPECT_EQ(screen->overlay.placement, "interstitial");
    EXPECT_FALSE(screen->overlay.rewarded);
    EXPECT_FALSE(ads->isAvailable("interstitial"));
    EXPECT_EQ(drain(), (Events{"willPresent interstitial"}));

    ads->show("interstitial"); // already used up: nothing
    ads->close();
    EXPECT_FALSE(screen->overlayVisible);
    EXPECT_EQ(drain(), (Events{"willDismiss interstitial", "didDismiss interstitial"}));
    // Still one overlay, which shows that the second show() did nothing.
    EXPECT_EQ(screen->overlaysShown, 1);

    // hide() takes a house ad still on screen down as if closed.
    ads->load("interstitial");
    // Takes out the "received" event, so that the next list starts with the presentation.
    drain();
    ads->show("interstitial");
    ads->hide("interstitial");
    EXPECT_FALSE(screen->overlayVisible);
    EXPECT_EQ(drain(), (Events{"willPresent interstitial", "willDismiss interstitial",
                               "didDismiss interstitial"}));
}

TEST_F(DesktopAdNetworkTest, TheVideoPaysOneGoldAfterItsCountdownAndNothingWhenClosedEarly) {
    startLikeTheGame();
    ads->show("video");
    EXPECT_TRUE(screen->overlay.rewarded);
    EXPECT_EQ(screen->overlay.secondsLeft, DesktopAdNetwork::kVideoSeconds);
    drain();
    // Leaves 1.5 s, which the overlay rounds up to 2.
    ads->tick(DesktopAdNetwork::kVideoSeconds - 1.5f);
    EXPECT_EQ(screen->overlay.secondsLeft, 2);
    // Leaves 0.5 s, too early for the reward. The 0.6 s tick that follows passes zero and pays.
    ads->tick(1.0f);
    EXPECT_EQ(drain(), Events{});
    ads->tick(0.6f);
    EXPECT_TRUE(screen->overlay.rewardPaid);
    EXPECT_EQ(drain(), (Events{"reward video gold 1"}));
    ads->tick(10.f); // paid once only
    ads->close();
    EXPECT_EQ(drain(), (Events{"willDismiss video", "didDismiss video"}));

    ads->load("video");
    drain();
    ads->show("video");
    ads->tick(1.f);
    ads->close();
    // Enough time for a whole countdown, but the closed video no longer counts: the list below has
    // no reward.
    ads->tick(10.f);
    EXPECT_EQ(drain(), (Events{"willPresent video", "willDismiss video", "didDismiss video"}));
}

TEST_F(DesktopAdNetworkTest, TheBannerFollowsShowAndHide) {
    ads->show("banner"); // not loaded yet
    EXPECT_FALSE(screen->bannerVisible);
    startLikeTheGame();
    ads->show("banner");
    EXPECT_TRUE(screen->bannerVisible);
    ads->hide("banner");
    EXPECT_FALSE(screen->bannerVisible);
    // Hiding keeps the banner loaded, unlike the interstitial, which is used up as soon as it is
    // shown.
    EXPECT_TRUE(ads->isAvailable("banner"));
    EXPECT_EQ(drain(), Events{});
}

TEST_F(DesktopAdNetworkTest, EventsQueuedForANetworkThatIsGoneAreDropped) {
    startLikeTheGame();
    ads->show("interstitial");
    ads->close();
    // The listener is still alive here, so an empty list means the queued callbacks noticed that
    // their network had gone.
    ads.reset();
    EXPECT_EQ(drain(), Events{});
}

TEST(ScriptedAdNetwork, RecordsCallsAndFiresWhatTheTestAsksFor) {
    ScriptedAdNetwork ads;
    RecordingListener listener;
    ads.init();
    ads.load("banner");
    ads.fireDidReceiveAd("banner"); // no listener yet: dropped
    ads.setListener(&listener);
    ads.show("video");
    ads.hide("banner");
    // The log holds the calls made on the network, setListener() included, but not the fire calls.
    EXPECT_EQ(ads.callLog(),
              (Events{"init", "load banner", "setListener", "show video", "hide banner"}));
    // Neither load() nor show() makes a placement available here; only setAvailable() does.
    EXPECT_FALSE(ads.isAvailable("video"));
    ads.setAvailable("video", true);
    EXPECT_TRUE(ads.isAvailable("video"));
    ads.fireDidFailToReceiveAd("video", "no fill");
    ads.fireWillPresentScreen("video");
    ads.fireReward("video", "gold", 10);
    ads.fireWillDismissScreen("video");
    ads.fireDidDismissScreen("video");
    ads.fireWillLeaveApplication("banner");
    EXPECT_EQ(listener.take(),
              (Events{"failed video: no fill", "willPresent video", "reward video gold 10",
                      "willDismiss video", "didDismiss video", "willLeave banner"}));
}
