/*
 * Checks the ad listener and the wrapper functions against a scripted ad network and a recording
 * platform bridge, so nothing leaves the process. A test fires an event or calls a wrapper, then
 * reads the requests and log lines that came out. The listener is a singleton that loads ads as it
 * is created, so the fakes must be in place first and each test begins without a listener.
 */
#include "app/AdmobListener.h"
#include "app/SysWrapper.h"

#include "engine/services/RecordingPlatformBridge.h"
#include "engine/services/ScriptedAdNetwork.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A scripted ad network and platform bridge, and no listener yet.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops a listener left over from elsewhere in the process; otherwise the next instance()
        // call would return it and no placements would be loaded.
        Singleton<AdmobListener>::destroyForTests();
        auto network = std::make_unique<engine::ScriptedAdNetwork>();
        // Ownership moves into AdNetwork::set on the next line, so this pointer only observes. The
        // bridge below is handled the same way.
        ads_ = network.get();
        engine::AdNetwork::set(std::move(network));
        auto bridge = std::make_unique<engine::RecordingPlatformBridge>();
        bridge_ = bridge.get();
        engine::PlatformBridge::set(std::move(bridge));
    }
    void TearDown() override {
        // The listener goes before the network and the bridge it works with.
        Singleton<AdmobListener>::destroyForTests();
        engine::AdNetwork::set(nullptr);
        engine::PlatformBridge::set(nullptr);
    }
    // The start-up order: the listener loads its placements, then becomes the listener.
    AdmobListener* start() {
        AdmobListener* listener = Singleton<AdmobListener>::instance();
        ads_->setListener(listener);
        // Forgets the two loads made by the constructor, so that a test sees only the requests it
        // causes itself.
        ads_->clearCalls();
        return listener;
    }

    engine::ScriptedAdNetwork* ads_ = nullptr;
    engine::RecordingPlatformBridge* bridge_ = nullptr;
};

} // namespace

TEST_F(AdsTest, CreatingTheListenerLoadsBannerThenInterstitial) {
    // Does not go through start(), which would clear the very calls checked here.
    Singleton<AdmobListener>::instance();
    EXPECT_EQ(ads_->callLog(), (Calls{"load banner", "load interstitial"}));
}

TEST_F(AdsTest, EventsAreLoggedAndClosedOrFailedAdsReloaded) {
    start();
    struct Case {
        const char* event;
        const char* name;
        Calls loads;
        std::string line;
    } cases[] = {
        {"receive", "banner", {}, "AdmobListener:adViewDidReceiveAd name=banner"},
        {"fail",
         "interstitial",
         {},
         "AdmobListener:adViewDidFailToReceiveAdWithError name=interstitial, msg=no fill"},
        {"fail",
         "video",
         {"load video"},
         "AdmobListener:adViewDidFailToReceiveAdWithError name=video, msg=no fill"},
        {"present", "video", {}, "AdmobListener:adViewWillPresentScreen name=video"},
        {"didDismiss",
         "interstitial",
         {},
         "AdmobListener:adViewDidDismissScreen name=interstitial"},
        {"willDismiss",
         "interstitial",
         {"load interstitial"},
         "AdmobListener:adViewWillDismissScreen name=interstitial"},
        {"willDismiss",
         "video",
         {"load video"},
         "AdmobListener:adViewWillDismissScreen name=video"},
        {"willDismiss", "banner", {}, "AdmobListener:adViewWillDismissScreen name=banner"},
        {"leave", "banner", {}, "AdmobListener:adViewWillLeaveApplication name=banner"},
    };
    // What gets loaded again depends on both event and placement. A failed video is requested
    // again at once but a failed interstitial is not. Both are requested again when they are about
    // to be dismissed, and neither the later didDismiss event nor a banner's dismissal loads
    // anything.
    for (const auto& c : cases) {
        // A new capture for each case, so the comparison below also fails if an event logs a
        // second line.
        LogCapture log;
        ads_->clearCalls();
        std::string event = c.event;
        if (event == "receive") {
            ads_->fireDidReceiveAd(c.name);
        } else if (event == "fail") {
            ads_->fireDidFailToReceiveAd(c.name, "no fill");
        } else if (event == "present") {
            ads_->fireWillPresentScreen(c.name);
        } else if (event == "didDismiss") {
            ads_->fireDidDismissScreen(c.name);
        } else if (event == "willDismiss") {
            ads_->fireWillDismissScreen(c.name);
        } else {
            ads_->fireWillLeaveApplication(c.name);
        }
        EXPECT_EQ(ads_->callLog(), c.loads) << c.event << " " << c.name;
        EXPECT_EQ(log.lines(), Calls{c.line});
    }
}

TEST_F(AdsTest, RewardsAddUpAndReachOnlyARegisteredScreen) {
    AdmobListener* listener = start();
    LogCapture log;
    ads_->fireReward("video", "coins", 10);
    // 10 + 5.75 = 15.75, stored as 15. The two rewards of 1 further down bring the total to 17.
    ads_->fireReward("video", "coins", 5.75); // the whole part of the sum is kept
    EXPECT_EQ(listener->getRewardTotal(), 15);
    EXPECT_EQ(log.lines(),
              (Calls{"AdmobListener:reward name=video currency=coins amount=10.000000 total=10",
                     "AdmobListener:reward name=video currency=coins amount=5.750000 total=15"}));
    EXPECT_TRUE(ads_->calls().empty());

    // The offer's handler closes the offer, which unregisters it while it runs.
    Calls received;
    listener->setRewardCallback([&](const std::string& what) {
        received.push_back(what);
        // Replaces the callback while it is running, so the listener must not rely on its stored
        // copy until the call returns. The second reward then finds no callback but still counts
        // towards the total.
        listener->setRewardCallback({});
    });
    ads_->fireReward("video", "coins", 1);
    ads_->fireReward("video", "coins", 1);
    EXPECT_EQ(received, Calls{"reward"});
    EXPECT_EQ(listener->getRewardTotal(), 17);

    // Nonsense amounts leave the total a defined number.
    ads_->fireReward("video", "coins", 1e300);
    EXPECT_EQ(listener->getRewardTotal(), 2147483647);
    ads_->fireReward("video", "coins", std::nan(""));
    EXPECT_EQ(listener->getRewardTotal(), 2147483647);
}

TEST_F(AdsTest, WrapperShowsAndHidesPlacements) {
    // No listener has been started: the wrapper talks to the network directly. Its logEvent call
    // adds nothing to the network's log.
    SysWrapper::ShowBannerAd();
    SysWrapper::HideBannerAd();
    SysWrapper::ShowAd();
    SysWrapper::HideAd();
    SysWrapper::ShowVideoAd();
    SysWrapper::logEvent("level", "pass", "57");
    EXPECT_EQ(ads_->callLog(), (Calls{"show banner", "hide banner", "show interstitial",
                                      "hide interstitial", "load banner", "show video"}));
}

TEST_F(AdsTest, PlatformCallsLookUpCallAndReleaseOrSkipQuietly) {
    SysWrapper::EnterWelcome();
    SysWrapper::ExitWelcome();
    SysWrapper::ExitWelcome(); // the start button, then leaving the stage
    // Makes the lookup of this one method fail, as if the platform side did not offer it.
    bridge_->refuse("RateMe");
    SysWrapper::RateMe();
    EXPECT_EQ(bridge_->calledMethods(), (Calls{"EnterWelcome", "ExitWelcome", "ExitWelcome"}));

    using Kind = engine::RecordingPlatformBridge::Kind;
    const auto& records = bridge_->records();
    // Three successful calls give three records each, a lookup, a call and a release, and the
    // refused one gives only its lookup: 3 × 3 + 1 = 10. The loop steps through them in threes.
    // This is an ASSERT because the lines below index up to 9.
    ASSERT_EQ(records.size(), 10u);
    for (size_t i = 0; i < 9; i += 3) {
        EXPECT_EQ(records[i].kind, Kind::Lookup);
        EXPECT_EQ(records[i].info.className, SysWrapper::kHelperClass);
        // The JNI signature of a method that takes no arguments and returns void.
        EXPECT_EQ(records[i].info.signature, "()V");
        EXPECT_EQ(records[i + 1].kind, Kind::Call);
        EXPECT_EQ(records[i + 2].kind, Kind::Release);
    }
    EXPECT_EQ(records[9].kind, Kind::Lookup);
    EXPECT_FALSE(records[9].found);
}
