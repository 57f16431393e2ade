/*
 * Starts the application on a headless view and checks the way from launch to the welcome screen:
 * the design resolution chosen for the frame, the services started, and what holds or shortens the
 * loading screen. The tests move time with advance, which pins the loading screen's half second
 * from both sides: still there after 0.45 s, gone after 0.55 s. Content parts and the platform
 * cover flag outlive a harness, so a test sets them before launch and TearDown puts them back.
 */
#include "app/AppDelegate.h"
#include "app/AdmobListener.h"
#include "app/CLoading.h"
#include "audio/MusicManager.h"
#include "data/CUserData.h"
#include "dialogs/ExitLayer.h"
#include "menus/GameSelectLayer.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/ContentParts.h"
#include "engine/platform/LoadingScreen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/ScriptedAdNetwork.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Director;
using engine::Size;

namespace {

// Candidates are compared by width over height: 960x640 is 1.5, 1024x768 is 1.333, 1136x640 is
// 1.775 and 1386x640 is 2.166. A 1700x1200 frame has 1.41667, as far from 1.5 as from 1.333, and
// 960x640 wins; 1310x800 gives 1.6375, midway between 1.5 and 1.775, and 960x640 wins again.
// Reordering the candidates would therefore change the result for such frames.
TEST(DesignResolutionTest, ClosestAspectWinsAndTiesKeepTheEarlierCandidate) {
    struct Case {
        const char* screen;
        Size frame;
        Size design;
    } cases[] = {
        {"16:9 phone", {1920, 1080}, {1136, 640}},
        {"4:3 tablet", {2048, 1536}, {1024, 768}},
        {"19.5:9 phone", {2340, 1080}, {1386, 640}},
        {"3:2 screen", {2160, 1440}, {960, 640}},
        {"5:4 screen", {1280, 1024}, {1024, 768}},
        {"the desktop default window", {1136, 640}, {1136, 640}},
        // Exactly midway between two candidates.
        {"midway 960x640 / 1024x768", {1700, 1200}, {960, 640}},
        {"midway 960x640 / 1136x640", {1310, 800}, {960, 640}},
        {"midway 1136x640 / 1386x640", {1261, 640}, {1136, 640}},
        {"a zero frame", {0, 0}, {960, 640}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppDelegate::chooseDesignResolution(c.frame), c.design) << c.screen;
    }
}

// The application started by the harness as the platform starts it, on a headless view of a
// chosen frame size.
class AppDelegateTest : public ::testing::Test {
protected:
    // The game goes first, while the state it was started with still holds; then the process-wide
    // switches return to their defaults, or the next test would launch with this one's content
    // parts or covered loading screen.
    void TearDown() override {
        h_.reset();
        engine::ContentParts::resetForTests();
        engine::setPlatformCoversLoadingScreen(false);
    }
    // Whatever the start itself must see, such as expected content parts or the platform's cover,
    // has to be set before this call.
    void launch(int width, int height) {
        h_ = std::make_unique<GameHarness>(width, height);
        h_->start<AppDelegate>();
    }
    // Looks at the first child only, which is the screen itself; a back-key layer comes after it.
    // The result is null with no scene, with an empty scene or with another type of screen, so one
    // null check tells which screen is on.
    template <class T> T* layerOfRunningScene() const {
        engine::Scene* scene = h_->scene();
        if (scene == nullptr || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    void advance(float seconds) { h_->advance(seconds); }

    std::unique_ptr<GameHarness> h_;
};

// A 2048x1536 frame is 4:3, so the design size is 1024x768 and the scale 2048 / 1024 = 2. The
// animation interval is one sixtieth of a second.
TEST_F(AppDelegateTest, LaunchingFitsTheScreenStartsTheAdBridgeAndShowsTheLoadingScreen) {
    launch(2048, 1536);
    Director* director = Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Gloamdeck");
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1024, 768));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.f);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_FLOAT_EQ(static_cast<float>(director->getAnimationInterval()), 0.016666668f);
    EXPECT_EQ(director->getProjection(), engine::Projection::_2D);

    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits, attrs.multisamplingCount}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));

    // The network is started before the listener, which loads banner then interstitial.
    EXPECT_EQ(h_->ads().callLog(), (std::vector<std::string>{"init", "load banner",
                                                             "load interstitial", "setListener"}));
    EXPECT_EQ(h_->ads().listener(), Singleton<AdmobListener>::instance());

    // The loading screen alone, without a back-key layer, and nothing loaded yet.
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(layerOfRunningScene<CLoading>(), nullptr);
    // exists() asks without creating the object, where instance() would make it and spoil the
    // check. The user data and the music manager must not come up before the loading screen has
    // finished.
    EXPECT_FALSE(Singleton<CUserData>::exists());
    EXPECT_FALSE(Singleton<MusicManager>::exists());
}

TEST_F(AppDelegateTest, LoadingScreenMovesToTheWelcomeScreenHalfASecondLater) {
    launch(1136, 640);
    engine::TextureCache* pictures = engine::TextureCache::getInstance();
    // With this texture dropped from the cache after launch, finding it again later means that it
    // was loaded while the loading screen was up.
    pictures->removeTextureForKey("start/startbg.png");
    advance(0.1f);
    // The welcome screen's background and logo are decoded while the player waits here.
    for (const std::string& picture : WelcomeLayer::largePictures()) {
        EXPECT_NE(pictures->getTextureForKey(picture), nullptr) << picture;
    }
    // Brings the total to 0.45 s, just short of the half second; the next 0.1 s passes it.
    advance(0.35f);
    EXPECT_NE(layerOfRunningScene<CLoading>(), nullptr);
    advance(0.1f);
    EXPECT_NE(layerOfRunningScene<WelcomeLayer>(), nullptr);
    EXPECT_TRUE(Singleton<CUserData>::exists());
    EXPECT_TRUE(Singleton<MusicManager>::exists());
    EXPECT_FALSE(h_->audio().filesOf(engine::RecordingAudioBackend::Kind::PreloadEffect).empty());
}

// The browser fetches the title's content beside the code: the loading screen waits for both
// of the title's parts, then keeps its half second.
TEST_F(AppDelegateTest, TheLoadingScreenWaitsForTheTitlesContent) {
    // The part "menus" is expected but never arrives in this test, which shows that the loading
    // screen does not wait for it.
    engine::ContentParts::expect({"title", "title-en", "menus"});
    launch(1136, 640);
    advance(2.f);
    engine::ContentParts::arrived("title");
    advance(1.f);
    EXPECT_NE(layerOfRunningScene<CLoading>(), nullptr);
    EXPECT_FALSE(Singleton<CUserData>::exists());
    EXPECT_FALSE(Singleton<MusicManager>::exists());
    // The half second is counted from the arrival of the last title part, not from launch: three
    // seconds have already passed here, and the loading screen still stays for another 0.45 s.
    engine::ContentParts::arrived("title-en");
    advance(0.45f);
    EXPECT_NE(layerOfRunningScene<CLoading>(), nullptr);
    advance(0.1f);
    EXPECT_NE(layerOfRunningScene<WelcomeLayer>(), nullptr);
}

// Under the page's own loading screen the game's is never seen: nothing drawn, no wait.
TEST_F(AppDelegateTest, UnderThePlatformsLoadingScreenTheTitleFollowsAtOnce) {
    engine::setPlatformCoversLoadingScreen(true);
    launch(1136, 640);
    CLoading* loading = layerOfRunningScene<CLoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getChildrenCount(), 0u);
    // Little more than two frames at sixty a second, far below the usual half second.
    advance(0.04f);
    EXPECT_NE(layerOfRunningScene<WelcomeLayer>(), nullptr);
    EXPECT_TRUE(Singleton<MusicManager>::exists());
}

TEST_F(AppDelegateTest, TheBackgroundHoldsTheLoadingScreen) {
    launch(1136, 640);
    advance(0.2f);
    h_->enterBackground();
    EXPECT_TRUE(Director::getInstance()->isAnimationStopped());
    // These three seconds must not count. Only 0.2 s before the pause and 0.2 s after it do, so
    // the loading screen is still up at 0.4 s, and the last 0.15 s takes it to 0.55 s.
    advance(3.f);
    EXPECT_NE(layerOfRunningScene<CLoading>(), nullptr);
    EXPECT_FALSE(Singleton<CUserData>::exists());

    h_->enterForeground();
    EXPECT_FALSE(Director::getInstance()->isAnimationStopped());
    advance(0.2f);
    EXPECT_NE(layerOfRunningScene<CLoading>(), nullptr);
    advance(0.15f);
    EXPECT_NE(layerOfRunningScene<WelcomeLayer>(), nullptr);
}

// The scenes are built but not run; the test reads only their children. The screen has to be first
// and the ExitLayer last, and layerOfRunningScene relies on the same order.
TEST_F(AppDelegateTest, EveryMenuSceneCarriesTheBackKeyLayerOnTop) {
    launch(1136, 640);
    struct Case {
        const char* what;
        engine::Scene* scene;
    } cases[] = {
        {"welcome", WelcomeLayer::scene()},
        {"chapters on page 3", ThemeSelectLayer::scene(3)},
        {"levels of theme 2", GameSelectLayer::scene(2)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.scene, nullptr) << c.what;
        ASSERT_EQ(c.scene->getChildrenCount(), 2u) << c.what;
        EXPECT_NE(dynamic_cast<ExitLayer*>(c.scene->getChildren().back()), nullptr) << c.what;
    }
    // The indexes 1 and 2 here and below follow the order of the table above, so a row inserted
    // before them has to move them too.
    auto* chapters = dynamic_cast<ThemeSelectLayer*>(cases[1].scene->getChildren().front());
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(chapters->getCurrentPage(), 3);
    auto* levels = dynamic_cast<GameSelectLayer*>(cases[2].scene->getChildren().front());
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getTheme(), 2);
}

} // namespace
