/*
 * Drives the rate prompt over a started app and checks what its two buttons do to the gold, the
 * rated flag, the platform calls and the sounds. SetUp starts the app, waits for the welcome
 * screen and takes the profile; offer() then hangs a fresh prompt there, lets it drop into place
 * and empties the recorded calls. A test therefore reads only what its own tap caused, provided it
 * taps after offer().
 */
#include "app/AppDelegate.h"
#include "data/CUserData.h"
#include "dialogs/ModelLayer.h"
#include "dialogs/RateNode.h"
#include "menus/WelcomeLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/services/RecordingPlatformBridge.h"
#include "engine/ui/Widget.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;

namespace {

using Kind = engine::RecordingAudioBackend::Kind;
using Methods = std::vector<std::string>;

// The rate prompt offered over the welcome screen the way the menu screens offer it.
class RatePromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.start<AppDelegate>();
        h_.advance(0.6f);
        ASSERT_NE(h_.find<WelcomeLayer>(), nullptr);
        user_ = Singleton<CUserData>::instance();
    }
    void offer() {
        RateNode* panel = RateNode::create();
        ASSERT_NE(panel, nullptr);
        frame_ = ModelLayer::create();
        // The panel starts at 960, above the 640-high screen, and drops to 320 in 1.2 s. The 1.3 s
        // advanced below bring it to rest, so a tap meets the button where it stays.
        frame_->addModelNode(panel, Vec2(568.f, 960.f));
        panel->runAction(
            engine::EaseBounceOut::create(engine::MoveTo::create(1.2f, Vec2(568.f, 320.f))));
        h_.find<WelcomeLayer>()->addChild(frame_, 10);
        h_.advance(1.3f);
        // Cleared last, so sounds and calls made while the prompt came in do not count.
        h_.audio().clear();
        h_.bridge().clear();
    }
    void tapButton(const char* name) { h_.tapNode(h_.find<engine::ui::Widget>(name)); }
    bool offered() const { return h_.find<RateNode>() != nullptr; }

    GameHarness h_{1136, 640};
    CUserData* user_ = nullptr;
    ModelLayer* frame_ = nullptr;
};

TEST_F(RatePromptTest, ConfirmPaysOnceRecordsTheRatingAndAsksThePlatform) {
    const int gold = user_->GetGolds();
    offer();
    EXPECT_FALSE(h_.saveFrame("rate-prompt.png").empty());
    tapButton("btn_confirm");
    EXPECT_FALSE(offered());
    EXPECT_TRUE(user_->IsRated());
    EXPECT_EQ(user_->GetGolds(), gold + 500);
    EXPECT_EQ(h_.bridge().calledMethods(), Methods{"RateMe"});
    EXPECT_EQ(h_.audio().filesOf(Kind::PlayEffect).size(), 1u);
    // Saved: a fresh load of the profile sees it.
    CUserData* reloaded = h_.profile().reload();
    EXPECT_TRUE(reloaded->IsRated());
    EXPECT_EQ(reloaded->GetGolds(), gold + 500);
    // Later checks read through user_, so it has to follow the reloaded profile.
    user_ = reloaded;

    // Somehow offered again: no more gold, the platform is still asked.
    offer();
    tapButton("btn_confirm");
    EXPECT_EQ(user_->GetGolds(), gold + 500);
    EXPECT_EQ(h_.bridge().calledMethods(), Methods{"RateMe"});
}

TEST_F(RatePromptTest, CancelOnlyCloses) {
    const int gold = user_->GetGolds();
    offer();
    tapButton("btn_cancel");
    EXPECT_FALSE(offered());
    EXPECT_FALSE(user_->IsRated());
    EXPECT_EQ(user_->GetGolds(), gold);
    EXPECT_TRUE(h_.bridge().calledMethods().empty());
    EXPECT_EQ(h_.audio().filesOf(Kind::PlayEffect).size(), 1u);
}

TEST_F(RatePromptTest, AMissingPlatformMethodStillRecordsTheRating) {
    const int gold = user_->GetGolds();
    offer();
    // Must come after offer(), which clears the bridge. A refused call is not recorded, hence the
    // empty list below.
    h_.bridge().refuse("RateMe");
    tapButton("btn_confirm");
    EXPECT_TRUE(user_->IsRated());
    EXPECT_EQ(user_->GetGolds(), gold + 500);
    EXPECT_TRUE(h_.bridge().calledMethods().empty());
}

} // namespace
