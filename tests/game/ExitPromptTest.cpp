/*
 * Drives the exit prompt of a running game with back keys, taps and simulated time, and checks
 * which inputs open it, close it or end the game. The fixture starts the app and keeps the
 * ExitLayer it finds there; openPrompt sends the back key and waits for the panel. Results are
 * read in three places: the layer's current ModelLayer, the Director's ending flag and the
 * recorded sound effects. Sounds add up from the last clear of the recording, so an expected count
 * depends on where that clear stands. The final test swaps the file search roots to feed in broken
 * layouts and restores them after each case.
 */
#include "app/AppDelegate.h"
#include "dialogs/ExitLayer.h"
#include "dialogs/ExitNode.h"
#include "dialogs/ModelLayer.h"
#include "dialogs/RateNode.h"
#include "menus/WelcomeLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include "support/GameHarness.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using engine::Director;
using engine::Vec2;

namespace {

using Kind = engine::RecordingAudioBackend::Kind;

// The game started and on its welcome screen.
class ExitPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.start<AppDelegate>();
        h_.advance(0.6f);
        ASSERT_NE(h_.find<WelcomeLayer>(), nullptr);
        exitLayer_ = h_.find<ExitLayer>();
        ASSERT_NE(exitLayer_, nullptr);
        // Drops whatever start-up played, so a later count of 1 means one sound from the test's
        // own input.
        h_.audio().clear();
    }
    // The open prompt's frame, after its drop has settled.
    ModelLayer* openPrompt() {
        // The back key toggles the prompt, so call this only while none is open; otherwise it
        // closes the open one and returns null. Callers assert on the result for that reason.
        h_.pressBack();
        h_.advance(1.3f);
        return exitLayer_->getModelLayer();
    }
    bool ending() const { return Director::getInstance()->isEnding(); }
    // Counts each recorded effect since the last clear, whatever caused it, and not button clicks
    // alone.
    size_t buttonSounds() const { return h_.audio().filesOf(Kind::PlayEffect).size(); }

    // The size fixes the numbers used below: the centre of 1136 by 640 is (568, 320).
    GameHarness h_{1136, 640};
    ExitLayer* exitLayer_ = nullptr;
};

// A second back key is the way people dismiss a dialog: it stays, as Stay does; only Leave ends.
TEST_F(ExitPromptTest, BackKeyOpensThePromptAndASecondOneStays) {
    ModelLayer* frame = openPrompt();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getParent(), exitLayer_);
    auto* panel = dynamic_cast<ExitNode*>(frame->getModelNode());
    ASSERT_NE(panel, nullptr);
    // Dropped to the centre; the frame's box is exactly the panel's background.
    EXPECT_EQ(panel->getPosition(), Vec2(568.f, 320.f));
    engine::Node* bk = h_.findByName("bk");
    ASSERT_NE(bk, nullptr);
    EXPECT_EQ(frame->getModelRect().size, bk->getContentSize());
    EXPECT_EQ(GameHarness::centreOf(bk), Vec2(568.f, 320.f));
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_FALSE(ending());
    EXPECT_FALSE(h_.saveFrame("exit-prompt.png").empty());

    // No advance follows, so the prompt has to be gone from both the layer and the scene without
    // waiting for a closing animation.
    h_.pressBack();
    EXPECT_FALSE(ending());
    EXPECT_EQ(exitLayer_->getModelLayer(), nullptr);
    EXPECT_EQ(h_.find<ModelLayer>(), nullptr);
    // One sound for opening and one for closing, as nothing was cleared in between.
    EXPECT_EQ(buttonSounds(), 2u);

    // Opening again shows that the dismissal left the layer ready for another prompt, and gives
    // Leave something to act on.
    frame = openPrompt();
    ASSERT_NE(frame, nullptr);
    h_.tapNode(h_.find<engine::ui::Widget>("btn_confirm"));
    EXPECT_TRUE(ending());
}

TEST_F(ExitPromptTest, TheDropStartsAboveTheScreen) {
    // openPrompt is not used here because its 1.3 second wait would let the panel land. Right
    // after the key the panel is still above the 640 point top edge, with x already at 568, so the
    // drop is purely vertical.
    h_.pressBack();
    ModelLayer* frame = exitLayer_->getModelLayer();
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->getModelNode()->getPositionY(), 640.f);
    EXPECT_FLOAT_EQ(frame->getModelNode()->getPositionX(), 568.f);
}

TEST_F(ExitPromptTest, CancelOrATapOutsideClosesThePromptAndTheNextBackKeyOpensANewOne) {
    struct Case {
        const char* how;
        bool onCancel;
    } cases[] = {{"cancel button", true}, {"tap outside the panel", false}};
    for (const Case& c : cases) {
        ModelLayer* frame = openPrompt();
        ASSERT_NE(frame, nullptr) << c.how;
        // Removes the opening sound, so the count of 1 below belongs to the closing alone.
        h_.audio().clear();
        if (c.onCancel) {
            h_.tapNode(h_.find<engine::ui::Widget>("btn_cancel"));
        } else {
            // Close to a corner, far from the panel settled around (568, 320).
            h_.tap(20.f, 20.f);
        }
        EXPECT_EQ(exitLayer_->getModelLayer(), nullptr) << c.how;
        EXPECT_EQ(h_.find<ModelLayer>(), nullptr) << c.how;
        EXPECT_EQ(buttonSounds(), 1u) << c.how;
        EXPECT_FALSE(ending()) << c.how;

        h_.pressBack();
        EXPECT_NE(exitLayer_->getModelLayer(), nullptr) << c.how;
        EXPECT_FALSE(ending()) << c.how;
        h_.advance(1.3f);
        // Closes the second prompt so that the next case starts with none open; otherwise its
        // openPrompt would close this one and return null.
        h_.tap(20.f, 20.f);
        ASSERT_EQ(exitLayer_->getModelLayer(), nullptr) << c.how;
    }
}

TEST_F(ExitPromptTest, ConfirmEndsTheGameAndATapOnThePanelDoesNothing) {
    ModelLayer* frame = openPrompt();
    ASSERT_NE(frame, nullptr);
    h_.tap(568.f, 400.f); // on the question, not on a button
    // Comparing with the same frame pointer shows that the prompt stayed, rather than closing and
    // being replaced.
    EXPECT_EQ(exitLayer_->getModelLayer(), frame);
    EXPECT_EQ(buttonSounds(), 1u); // the back key's only

    h_.tapNode(h_.find<engine::ui::Widget>("btn_confirm"));
    EXPECT_TRUE(ending());
}

// Enter and Space belong to the keyboard focus (FocusKeysTest); no other key opens the prompt.
TEST_F(ExitPromptTest, OnlyTheBackKeyIsHeard) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    for (engine::KeyCode key : {engine::KeyCode::KEY_BACKSPACE, engine::KeyCode::KEY_A,
                                engine::KeyCode::KEY_MENU, engine::KeyCode::KEY_D}) {
        // Both the press and the release are sent, so a handler listening to either one would show
        // up in the checks.
        dispatcher->dispatchKeyPressed(key);
        dispatcher->dispatchKeyReleased(key);
    }
    h_.frames(1);
    EXPECT_EQ(exitLayer_->getModelLayer(), nullptr);
    EXPECT_EQ(buttonSounds(), 0u);
}

// Layouts that lack what a panel needs: no panel, a log line, and the back key opens nothing.
TEST_F(ExitPromptTest, APanelWithoutItsLayoutIsNotMadeAndNothingBreaks) {
    namespace fs = std::filesystem;
    // Each case gets one step further than the one before: nothing to read, text that does not
    // parse, a missing child, and a child with the right name but the wrong type.
    struct Case {
        const char* what;
        const char* text; // null: no file
    } cases[] = {
        {"no file", nullptr},
        {"not JSON", "{ exit"},
        {"no confirm button",
         R"({"format": "gloamdeck-layout", "version": 1, "root": {"type": "Node", "children": [
            {"type": "Node", "name": "bk", "size": [10, 10]},
            {"type": "Button", "name": "btn_cancel", "normal": "ui/gui_pause.png"}]}})"},
        {"a confirm that is no button",
         R"({"format": "gloamdeck-layout", "version": 1, "root": {"type": "Node", "children": [
            {"type": "Node", "name": "bk", "size": [10, 10]},
            {"type": "Button", "name": "btn_cancel", "normal": "ui/gui_pause.png"},
            {"type": "Node", "name": "btn_confirm"}]}})"},
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Kept as a copy, because the loop replaces the roots and needs the original list to restore
    // them.
    const std::vector<std::string> roots = files->getSearchRoots();
    const ScratchDir scratch("prompts");
    const fs::path& dir = scratch.path();
    for (const Case& c : cases) {
        // Clears the files of the previous case; without this, a case with no text could still
        // find an older layout.
        fs::remove_all(dir / "ui");
        fs::create_directories(dir / "ui");
        if (c.text != nullptr) {
            // The stream is a temporary that closes at the end of the statement, so the text is on
            // disk before the panels are created.
            std::ofstream(dir / "ui" / "exit.csb") << c.text;
            std::ofstream(dir / "ui" / "rate.csb") << c.text;
        }
        // Pictures still come from the real assets; the layouts from here.
        std::vector<std::string> patched = roots;
        patched.insert(patched.begin(), dir.string());
        files->setSearchRoots(patched);
        if (c.text == nullptr) {
            // Hide the real layouts too.
            files->setSearchRoots({dir.string()});
        }
        // Makes sure the log line checked below comes from this case.
        h_.clearLog();
        EXPECT_EQ(ExitNode::create(), nullptr) << c.what;
        EXPECT_EQ(RateNode::create(), nullptr) << c.what;
        EXPECT_TRUE(h_.loggedContaining("ui/exit.csb")) << c.what;
        h_.pressBack();
        EXPECT_EQ(exitLayer_->getModelLayer(), nullptr) << c.what;
        EXPECT_FALSE(ending()) << c.what;
        // This must be reached in each round, so the loop uses EXPECT only: a failing ASSERT would
        // return from the test with the scratch roots still set.
        files->setSearchRoots(roots);
    }
}

} // namespace
