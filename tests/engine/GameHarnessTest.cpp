// The harness itself: an application started as the platform would, input through the real
// dispatcher, time only when asked, and a clean slate for the next test.
#include "support/GameHarness.h"

#include "RenderFixture.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CUserData.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

// The smallest application that shows whether the harness works. Platform callbacks and input end
// up in public counters, which the tests read directly.
class TestApp : public Application {
public:
    void initGLContextAttrs() override { attrsAsked = true; }
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        // A view set up beforehand is kept; one is created only when the director has none.
        if (d->getOpenGLView() == nullptr) {
            d->setOpenGLView(GLView::create("Gloamdeck"));
        }
        d->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::EXACT_FIT);
        Scene* scene = Scene::create();
        Button* ok = Button::create("test/plate.png");
        ok->setName("btn_ok");
        ok->setPosition(480, 320);
        ok->addTouchEventListener([this](Ref*, Widget::TouchEventType t) {
            // A tap also produces other touch events, so only ENDED is counted and one tap gives
            // one count and one sound.
            if (t == Widget::TouchEventType::ENDED) {
                ++taps;
                AudioEngine::getInstance()->playEffect("sound/click.mp3");
            }
        });
        scene->addChild(ok);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode k, Event*) {
            if (k == KeyCode::KEY_BACK) {
                ++backs;
            }
        };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        // Adds up the time the scene is given, so a test can compare it with the time it asked
        // for.
        scene->schedule([this](float dt) { seconds += dt; }, "clock");
        d->runWithScene(scene);
        log("TestApp launched");
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override {}

    bool attrsAsked = false;
    int taps = 0, backs = 0, backgrounds = 0;
    float seconds = 0.f;
};

TEST(GameHarness, StartsAnApplicationAndDrivesItThroughTheRealInputPath) {
    // The picture has to exist before start(), because the application names it while launching.
    RenderFixture::picture("test/plate.png", 100, 40, 0xFF3060C0);
    GameHarness h(1136, 640);
    TestApp& app = h.start<TestApp>();
    EXPECT_TRUE(app.attrsAsked);
    EXPECT_TRUE(h.launched());
    EXPECT_TRUE(h.logged("TestApp launched"));
    // The frame keeps the size given to the harness, while the design size is the one the
    // application chose, so the two differ here.
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), Size(1136, 640));
    EXPECT_EQ(h.designSize(), Size(960, 640));

    Button* ok = h.find<Button>("btn_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(h.findByName("btn_ok"), ok);
    EXPECT_EQ(h.findAll<Button>().size(), 1u);
    EXPECT_EQ(h.find<Button>("nothing"), nullptr);

    h.tapNode(ok);
    // The button is 100 by 40 around (480, 320), so this point misses it. The count stays at 1 and
    // only one sound is recorded.
    h.tap(10, 10);
    EXPECT_EQ(app.taps, 1);
    ASSERT_EQ(h.audio().calls().size(), 1u);
    EXPECT_EQ(h.audio().calls()[0].file, "sound/click.mp3");

    h.pressBack();
    EXPECT_EQ(app.backs, 1);
    h.enterBackground();
    EXPECT_EQ(app.backgrounds, 1);

    float before = app.seconds;
    h.advance(0.5f);
    // Time passes in frames, so the sum may differ from the half second by up to one frame.
    EXPECT_NEAR(app.seconds - before, 0.5f, 1.f / 60.f);
}

TEST(GameHarness, EachHarnessLeavesACleanSlate) {
    // Declared outside the block so the path can still be checked after the harness is gone.
    std::string profile;
    {
        GameHarness h(960, 640);
        h.runScene(Scene::create());
        // These calls bring the singletons into being, so the checks after the block have
        // something that could have outlived the harness.
        Singleton<CCardInfoManager>::instance()->Shuffle();
        Singleton<MusicManager>::instance();
        KeyValueStore::getInstance()->setIntegerForKey("golds", 77);
        // Writes the value out, so there is a file on disk whose removal can be tested.
        KeyValueStore::getInstance()->flush();
        profile = KeyValueStore::getInstance()->path();
        // Left unrun on purpose: no frame follows, so the harness itself has to empty the queue
        // when it is destroyed.
        MainThreadQueue::getInstance()->post([] {});
        EXPECT_TRUE(std::filesystem::exists(profile));
        EXPECT_NE(profile, KeyValueStore::defaultPath()) << "never the player's own profile";
    }
    for (bool left : {Singleton<CCardInfoManager>::exists(), Singleton<MusicManager>::exists(),
                      Singleton<CUserData>::exists()}) {
        EXPECT_FALSE(left) << "a game singleton outlived its harness";
    }
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(MainThreadQueue::getInstance()->pending(), 0u);
    EXPECT_FALSE(std::filesystem::exists(profile));

    // A second harness in the same process must see neither the stored value nor sounds recorded
    // under the first.
    GameHarness next(960, 640);
    EXPECT_FALSE(KeyValueStore::getInstance()->hasKey("golds"));
    EXPECT_TRUE(next.audio().calls().empty());
}

TEST(GameHarness, MainThreadWorkRunsEachFrameAndDragsMoveBetweenFrames) {
    GameHarness h(960, 640);
    Scene* scene = Scene::create();
    h.runScene(scene);
    int ran = 0;
    MainThreadQueue::getInstance()->post([&] { ++ran; });
    // Posting only queues the work; it runs with the next frame and not inside post().
    EXPECT_EQ(ran, 0);
    h.frames(1);
    EXPECT_EQ(ran, 1);

    std::vector<Vec2> moves;
    std::vector<unsigned long> frameOfMove;
    auto* l = EventListenerTouchOneByOne::create();
    // The touch must be claimed here, or the listener would get no moves to record.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        moves.push_back(t->getLocation());
        frameOfMove.push_back(Director::getInstance()->getTotalFrames());
    };
    // A fixed priority needs no node, so the listener hears the drag wherever it passes.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
    // Four steps over 200 points are 50 each, so the moves land at y = 150, 200, 250 and 300. The
    // starting point is not reported as a move.
    h.drag(Vec2(100, 100), Vec2(100, 300), 4);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves.back(), Vec2(100, 300));
    EXPECT_EQ(moves[0], Vec2(100, 150));
    EXPECT_LT(frameOfMove[0], frameOfMove[1]) << "time passes between moves";
}

TEST(GameHarness, SavesTheFrameAsAPicture) {
    RenderFixture::picture("test/plate.png", 100, 40, 0xFF3060C0);
    GameHarness h(480, 320);
    Scene* scene = Scene::create();
    // The design area is twice the frame in both directions, so everything is drawn at half size
    // and design point (480, 320) falls on pixel (240, 160).
    h.runScene(scene, Size(960, 640));
    Button* b = Button::create("test/plate.png");
    b->setPosition(480, 320);
    scene->addChild(b);
    std::string path = h.saveFrame("harness-button.png");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    // The picture was made with 0xFF3060C0; the value read back has no alpha byte, so it is
    // compared without the leading FF.
    EXPECT_EQ(h.pixel(240, 160), 0x3060C0u) << "the design centre is the frame's centre";
    // At half size the button covers about 50 by 20 pixels around the centre, so this corner shows
    // the empty background.
    EXPECT_EQ(h.pixel(10, 10), 0u);
}

} // namespace
