/*
 * These tests open the pause dialog and check what it does to music, clicks, the ad banner, the
 * saved switches and the scene beneath it. Most start from a real table whose menu button is
 * tapped by the fixture, while the last one puts a bare dialog in an empty scene. Recorded audio
 * and ad calls are the main evidence, so the points where those logs are cleared decide what each
 * expectation covers.
 */
#include "data/CUserData.h"
#include "dialogs/MainGamePauseLayer.h"
#include "dialogs/MusicCheckBox.h"
#include "dialogs/SoundCheckBox.h"
#include "menus/GameSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/ui/CheckBox.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Director;
using Kind = engine::RecordingAudioBackend::Kind;

namespace {

const std::string kClick = "sound/ButtonClick.mp3";

// A real table of theme 2 whose menu button has been pressed.
class PauseDialogTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { open(GetParam()); }

    // A failed ASSERT here only leaves this function, but as it is called from SetUp, the test
    // body is then skipped too.
    void open(int width, int theme = 2, int level = 7) {
        // Assignment alone would build the new harness before destroying the old one.
        h_.reset(); // one harness at a time
        h_ = std::make_unique<GameHarness>(width, 640);
        // Runs once h_ exists, because overrides reach the profile through it, and before the
        // table is created.
        configure();
        h_->runScene(engine::Scene::create(), engine::Size(static_cast<float>(width), 640));
        h_->runScene(CMainGameLayer::createScene(level, theme, false));
        table_ = h_->find<CMainGameLayer>();
        ASSERT_NE(table_, nullptr);
        h_->advance(1.2f); // play has started: the menu button works
        // Taken before the log is cleared, so tableMusic_ holds the table's own tracks and music()
        // later holds only what followed the tap.
        tableMusic_ = music();
        h_->audio().clear();
        h_->ads().clearCalls();
        h_->tapNode(table_->pauseButton);
        dialog_ = h_->find<MainGamePauseLayer>();
        ASSERT_NE(dialog_, nullptr);
    }
    // Seeds the profile before anything reads it.
    virtual void configure() {}
    // Lets the window finish popping in; until then getContinueButton() returns null.
    void settle() { h_->advance(1.1f); }

    std::vector<std::string> music() const { return h_->audio().filesOf(Kind::PlayMusic); }
    // Counts only the button sound, so other effects in the log do not disturb the result.
    size_t clicks() const {
        size_t n = 0;
        for (const std::string& f : h_->audio().filesOf(Kind::PlayEffect)) {
            n += f == kClick;
        }
        return n;
    }
    engine::ui::CheckBox* soundSwitch() const { return h_->find<SoundCheckBox>()->getCheckBox(); }
    engine::ui::CheckBox* musicSwitch() const { return h_->find<MusicCheckBox>()->getCheckBox(); }

    std::unique_ptr<GameHarness> h_;
    CMainGameLayer* table_ = nullptr;
    // Once Continue has closed the dialog, tests look it up again with find() and leave this
    // pointer alone.
    MainGamePauseLayer* dialog_ = nullptr;
    std::vector<std::string> tableMusic_;
};

TEST_P(PauseDialogTest, OpensWithBannerAndMenuTrackAndContinueGivesTheThemeTrackBack) {
    EXPECT_EQ(tableMusic_, std::vector<std::string>{"sound/background3.mp3"});
    EXPECT_EQ(dialog_->getParent(), table_);
    EXPECT_EQ(dialog_->getLocalZOrder(), 1000);
    EXPECT_EQ(dialog_->theme, 2);
    EXPECT_EQ(dialog_->level, 7);
    EXPECT_EQ(h_->ads().callLog(), std::vector<std::string>{"show banner"});
    EXPECT_EQ(music(), std::vector<std::string>{"sound/background0.mp3"});
    // Nothing to press while the window pops in.
    EXPECT_EQ(dialog_->getContinueButton(), nullptr);
    settle();
    ASSERT_NE(dialog_->getContinueButton(), nullptr);
    // Positions are offsets from the middle, so they shift with the width: the sound switch is at
    // 568 - 140 = 428 for 1136 and at 693 - 140 = 553 for 1386.
    const float w = static_cast<float>(GetParam());
    EXPECT_EQ(GameHarness::centreOf(h_->find<SoundCheckBox>()), engine::Vec2(w / 2 - 140, 370));
    EXPECT_EQ(GameHarness::centreOf(h_->find<MusicCheckBox>()), engine::Vec2(w / 2 + 140, 370));
    EXPECT_EQ(dialog_->getBackButton()->getPosition(), engine::Vec2(w / 2 - 130, 158));
    EXPECT_EQ(dialog_->getContinueButton()->getPosition(), engine::Vec2(w / 2 + 130, 158));
    EXPECT_FALSE(h_->saveFrame("pause-dialog-" + std::to_string(GetParam()) + ".png").empty());

    // The table hears nothing: neither its deck nor its menu button.
    const size_t deck = table_->deckCards.size();
    // With an empty deck the blocked tap would prove nothing, and deck - 1 below would wrap
    // around.
    ASSERT_GT(deck, 0u);
    h_->tap(table_->deckPos);
    h_->tapNode(table_->pauseButton);
    EXPECT_EQ(table_->deckCards.size(), deck);
    EXPECT_EQ(h_->findAll<MainGamePauseLayer>().size(), 1u);

    // Drops the opening banner call and the menu button's click, so exactly one click remains to
    // be counted for Continue.
    h_->ads().clearCalls();
    h_->audio().clear();
    h_->tapNode(dialog_->getContinueButton());
    h_->frames(1);
    EXPECT_EQ(h_->find<MainGamePauseLayer>(), nullptr);
    EXPECT_EQ(h_->ads().callLog(), std::vector<std::string>{"hide banner"});
    EXPECT_EQ(music(), std::vector<std::string>{"sound/background3.mp3"});
    EXPECT_EQ(clicks(), 1u);
    // The same tap now draws a card, which shows that the earlier one was blocked and not badly
    // aimed.
    h_->tap(table_->deckPos);
    EXPECT_EQ(table_->deckCards.size(), deck - 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, PauseDialogTest, ::testing::Values(1136, 1386));

class PauseWithMusicOffTest : public PauseDialogTest {
    // TEST_F supplies no parameter, so the inherited SetUp with its GetParam() cannot be used and
    // the width is fixed.
    void SetUp() override { open(1136); }
    void configure() override { h_->profile().load()->SetMusicOff(1); }
};

TEST_F(PauseWithMusicOffTest, SwitchingMusicOnPlaysTheMenuTrackThenContinuePlaysTheThemes) {
    settle();
    EXPECT_TRUE(tableMusic_.empty());
    EXPECT_TRUE(music().empty());
    h_->audio().clear();                      // the menu button's click
    // A selected switch means off, the reverse of the usual check box.
    ASSERT_TRUE(musicSwitch()->isSelected()); // built with music off: the cross shows
    EXPECT_FALSE(soundSwitch()->isSelected());

    h_->tapNode(musicSwitch());
    EXPECT_TRUE(Singleton<CUserData>::instance()->IsMusicOn());
    EXPECT_EQ(music(), std::vector<std::string>{"sound/background0.mp3"});
    EXPECT_EQ(clicks(), 0u); // the switches make no click of their own

    h_->tapNode(dialog_->getContinueButton());
    // The log was not cleared after the switch was tapped, so both tracks appear in order.
    EXPECT_EQ(music(),
              (std::vector<std::string>{"sound/background0.mp3", "sound/background3.mp3"}));
    // Read back through reload(), so the choice must have reached the store.
    EXPECT_TRUE(h_->profile().reload()->IsMusicOn());
}

TEST_F(PauseWithMusicOffTest, WithMusicLeftOffNothingPlaysAtAll) {
    settle();
    EXPECT_TRUE(tableMusic_.empty());
    h_->tapNode(dialog_->getContinueButton());
    EXPECT_TRUE(music().empty());
}

class PauseSwitchesTest : public PauseDialogTest {
    void SetUp() override { open(1136); }
};

TEST_F(PauseSwitchesTest, SwitchingMusicOffStopsItAndSoundOffSilencesTheContinueClick) {
    settle();
    h_->audio().clear();
    h_->tapNode(musicSwitch());
    EXPECT_TRUE(musicSwitch()->isSelected());
    EXPECT_EQ(h_->audio().callsOf(Kind::StopMusic).size(), 1u);
    EXPECT_EQ(h_->audio().currentMusic(), "");

    // Sound goes off before Continue is tapped, so that tap must already be silent.
    h_->tapNode(soundSwitch());
    EXPECT_TRUE(soundSwitch()->isSelected());
    h_->tapNode(dialog_->getContinueButton());
    EXPECT_EQ(h_->find<MainGamePauseLayer>(), nullptr);
    EXPECT_EQ(clicks(), 0u);
    // The theme's track is asked for but music stays off.
    EXPECT_TRUE(music().empty());

    CUserData* saved = h_->profile().reload();
    EXPECT_FALSE(saved->IsSoundOn());
    EXPECT_FALSE(saved->IsMusicOn());
}

// Back abandons the level: the menus it goes to, and the transition that takes it there.
TEST(PauseDialogBackTest, GoesToLevelSelectionOrToTheWelcomeScreen) {
    struct Case {
        bool toWelcome;
        float seconds;
        bool crossFade;
    };
    // Each round builds its own harness, so the second destination starts with fresh logs and a
    // fresh scene.
    for (const Case c : {Case{false, 0.8f, true}, Case{true, 0.5f, false}}) {
        SCOPED_TRACE(c.toWelcome ? "to welcome" : "to level selection");
        GameHarness h(1136, 640);
        engine::Scene* scene = engine::Scene::create();
        h.runScene(scene);
        CUserData* user = Singleton<CUserData>::instance();
        const int unlock = user->GetUnlockLevels();
        // No table opened this dialog, so the fields that steer Back are filled in by hand before
        // it joins the scene.
        MainGamePauseLayer* dialog = MainGamePauseLayer::create();
        dialog->theme = 1;
        dialog->level = 57;
        dialog->toWelcome = c.toWelcome;
        scene->addChild(dialog, 1000);
        h.advance(1.1f);
        h.tapNode(dialog->getBackButton());
        // Right after the tap the running scene is the transition itself; the menu can be looked
        // up only once it has ended.
        auto* transition = dynamic_cast<engine::TransitionScene*>(h.scene());
        ASSERT_NE(transition, nullptr);
        EXPECT_FLOAT_EQ(transition->getDuration(), c.seconds);
        // The cast gives null for any other transition, so the welcome case passes only without a
        // cross-fade.
        EXPECT_EQ(dynamic_cast<engine::TransitionCrossFade*>(transition) != nullptr, c.crossFade);
        // Runs 0.1 s past the end, for example 0.9 s for the 0.8 s cross-fade.
        h.advance(c.seconds + 0.1f);
        if (c.toWelcome) {
            EXPECT_NE(h.find<WelcomeLayer>(), nullptr);
        } else {
            auto* select = h.find<GameSelectLayer>();
            ASSERT_NE(select, nullptr);
            EXPECT_EQ(select->getTheme(), 1);
        }
        // An abandoned level records nothing, and the banner went with the dialog.
        EXPECT_EQ(user->GetUnlockLevels(), unlock);
        // Only the last call is compared, because this log was never cleared.
        EXPECT_EQ(h.ads().callLog().back(), "hide banner");
    }
}

} // namespace
