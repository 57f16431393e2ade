/*
 * Sends taps through the event dispatcher to a modal frame and checks which touches it keeps, when
 * it closes and where it takes its panel to be. The fixture's scene holds a screen whose listener
 * counts touches, and the tests add a frame above it, so a count of zero means that the frame kept
 * the touch. Closing shows as the frame leaving the scene together with one button sound in the
 * recording audio back end.
 */
#include "dialogs/ModelLayer.h"
#include "audio/MusicManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScopedProfile.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Director;
using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

using Kind = engine::RecordingAudioBackend::Kind;

// A screen that counts the taps reaching it, and a frame above it.
class ModelLayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto audio = std::make_unique<engine::RecordingAudioBackend>();
        // The engine takes ownership of the back end in the next step, so this plain pointer is
        // taken first. It is valid until TearDown replaces the back end.
        audio_ = audio.get();
        engine::AudioEngine::setBackend(std::move(audio));
        Singleton<MusicManager>::instance();
        // Creating the music manager records its preload calls; they are dropped here so that a
        // test sees just the sounds it causes.
        audio_->clear();

        scene_ = engine::Scene::create();
        Director::getInstance()->runWithScene(scene_);
        engine::Layer* screen = engine::Layer::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++screenTouches_;
            return true;
        };
        // The listener takes its priority from the screen's place in the scene graph. A frame
        // added to the scene later is in front of the screen and is asked first.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, screen);
        scene_->addChild(screen);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Singleton<MusicManager>::destroyForTests();
        engine::AudioEngine::setBackend(nullptr);
    }
    // A 200 x 100 panel centred at (300, 200).
    static Node* panel() {
        Node* node = Node::create();
        node->setContentSize(engine::Size(200.f, 100.f));
        // With the middle as anchor, a panel placed at (300, 200) covers x 200 to 400 and y 150 to
        // 250. The tap points in the tests are chosen around these edges: (201, 151) is inside by
        // one unit, and (300, 260) is ten above the top.
        node->setAnchorPoint(Vec2::kAnchorMiddle);
        return node;
    }
    void tap(float x, float y) {
        engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(x, y);
        dispatcher->dispatchTouchEnded(x, y);
        // One frame runs after the touch, so the checks see the scene after it has stepped.
        Director::getInstance()->stepFrames(1);
    }
    size_t buttonSounds() const { return audio_->filesOf(Kind::PlayEffect).size(); }

    LogCapture log_;
    ScopedProfile profile_;
    engine::RecordingAudioBackend* audio_ = nullptr;
    engine::Scene* scene_ = nullptr;
    int screenTouches_ = 0;
};

TEST_F(ModelLayerTest, ATapInsideThePanelDoesNothingAndOutsideClosesTheFrame) {
    ModelLayer* frame = ModelLayer::create();
    frame->addModelNode(panel(), Vec2(300.f, 200.f));
    scene_->addChild(frame);
    ASSERT_NE(frame->getShade(), nullptr);
    // Being the first child puts the shade behind the panel, which it would otherwise darken.
    EXPECT_EQ(frame->getChildren().front(), frame->getShade());
    EXPECT_EQ(frame->getShade()->getColor4B(), engine::Color4B(0, 0, 0, 150));

    tap(300.f, 200.f);
    tap(201.f, 151.f); // just inside a corner
    EXPECT_EQ(frame->getParent(), scene_);
    EXPECT_EQ(buttonSounds(), 0u);
    EXPECT_EQ(screenTouches_, 0);

    tap(300.f, 260.f);                         // just above the panel
    EXPECT_EQ(scene_->getChildrenCount(), 1u); // shade and panel went with the frame
    EXPECT_EQ(audio_->filesOf(Kind::PlayEffect), std::vector<std::string>{"sound/ButtonClick.mp3"});
    EXPECT_EQ(screenTouches_, 0);

    // The frame kept a tap at this very point while it was open. Now it reaches the screen, which
    // shows that the frame's touch handling went away with it.
    tap(300.f, 200.f);
    EXPECT_EQ(screenTouches_, 1);
}

TEST_F(ModelLayerTest, AFrameWithoutPanelOrShadeStillTakesEveryTouch) {
    ModelLayer* frame = ModelLayer::create();
    scene_->addChild(frame);
    // The three points below all lie outside this empty rectangle, yet the frame must stay open: a
    // tap outside closes it just when there is a panel to be outside of.
    EXPECT_EQ(frame->getModelRect(), Rect(0.f, 0.f, 0.f, 0.f));
    for (Vec2 p : {Vec2(1.f, 1.f), Vec2(568.f, 320.f), Vec2(1100.f, 600.f)}) {
        tap(p.x, p.y);
    }
    EXPECT_EQ(frame->getParent(), scene_);
    EXPECT_EQ(screenTouches_, 0);
    EXPECT_EQ(buttonSounds(), 0u);

    frame->addModelNode(panel(), Vec2(300.f, 200.f));
    // Hiding the shade changes what is drawn, not what is touched: the frame goes on keeping taps
    // from the screen.
    frame->enableBk(false);
    EXPECT_FALSE(frame->getShade()->isVisible());
    tap(300.f, 200.f);
    EXPECT_EQ(screenTouches_, 0);
    EXPECT_EQ(frame->getParent(), scene_);
    frame->enableBk(true);
    EXPECT_TRUE(frame->getShade()->isVisible());
}

TEST_F(ModelLayerTest, ThePanelRectangleFollowsSizeScaleAnchorAndPosition) {
    ModelLayer* frame = ModelLayer::create();
    Node* node = panel();
    node->setScale(2.f, 0.5f);
    node->setAnchorPoint(Vec2(0.25f, 1.f));
    frame->addModelNode(node, Vec2(300.f, 400.f));
    // The scaled size is 200 * 2 = 400 by 100 * 0.5 = 50. The anchor then gives the left edge as
    // 300 - 0.25 * 400 = 200 and the bottom as 400 - 1 * 50 = 350.
    EXPECT_EQ(frame->getModelRect(), Rect(200.f, 350.f, 400.f, 50.f));
}

TEST_F(ModelLayerTest, AMovingPanelIsTestedWhereItIsNow) {
    ModelLayer* frame = ModelLayer::create();
    Node* node = panel();
    // The panel travels from y 800 to y 200 in one second. Being 100 high, it covers the point
    // (300, 200) once its centre has come down to about y 250.
    frame->addMoveInNode(node, Vec2(300.f, 800.f), Vec2(300.f, 200.f), 1.f);
    scene_->addChild(frame);
    EXPECT_EQ(node->getPosition(), Vec2(300.f, 800.f));
    Director::getInstance()->stepSeconds(0.2f);
    EXPECT_GT(node->getPositionY(), 800.f); // pulls back before it drops
    Director::getInstance()->stepSeconds(0.3f);
    // Still on its way: its final place is outside it for now.
    tap(300.f, 200.f);
    // Just the screen is left, so the tap counted as outside and closed the frame. A rectangle
    // worked out from the panel's final position would have contained the tap and kept the frame
    // open.
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    EXPECT_EQ(buttonSounds(), 1u);
}

} // namespace
