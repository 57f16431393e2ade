/*
 * Presses the back key once on each screen and dialog and checks that the game goes exactly one
 * step back, or stays where it is when the screen is busy. The main test walks a table: open
 * brings a fresh harness to the starting state, the loop clears the sound log, presses back and
 * runs one second, and expect looks at what is left. Separate tests cover the panels drawn by the
 * desktop's store and ad services, and a press during a scene change. The small functions at the
 * top build on each other to reach the common starting points.
 */
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "dialogs/CMainGameScoreLayer.h"
#include "dialogs/ExitLayer.h"
#include "dialogs/HowToPlayLayer.h"
#include "dialogs/MainGameMoreLayer.h"
#include "dialogs/MainGamePauseLayer.h"
#include "dialogs/ModelLayer.h"
#include "dialogs/RateNode.h"
#include "menus/CShopLayer.h"
#include "menus/GameSelectLayer.h"
#include "menus/ShieldLayer.h"
#include "menus/StorePresenter.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DesktopPurchaseService.h"
#include "engine/services/SceneAdPresenter.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using engine::Director;

namespace {

using Kind = engine::RecordingAudioBackend::Kind;

// --- where each case starts -------------------------------------------------------------------

void show(GameHarness& h, engine::Scene* scene, float settle = 1.2f) {
    // An empty scene comes first, so the tested one always replaces a running scene. The settle
    // time decides what the key press meets: the default lets opening animations finish, while 0.3
    // s on the table leaves the deal under way.
    h.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
    h.runScene(scene);
    h.advance(settle);
}

void title(GameHarness& h) {
    show(h, WelcomeLayer::scene());
}

// The tap goes through the real button, so the shop is opened by the title's own code and can
// bring the corner buttons back when it closes.
void titleShop(GameHarness& h) {
    title(h);
    h.tapNode(h.findByName("btn_shop"));
    h.advance(1.2f);
}

// Dealt and playing: the menu button is on.
CMainGameLayer* table(GameHarness& h) {
    // The deal needs longer than a menu to settle, hence 2.5 s. The returned layer belongs to the
    // running scene and is good only while that scene lives.
    show(h, CMainGameLayer::createScene(3, 0, false), 2.5f);
    return h.find<CMainGameLayer>();
}

// Puts the offer on the table directly instead of playing until the cards run out. It is given the
// number of cards still on the table, which the result screen must later report as cards left.
void offer(GameHarness& h) {
    CMainGameLayer* t = table(h);
    t->addChild(MainGameMoreLayer::create(t, static_cast<int>(t->tableCards.size())),
                CMainGameLayer::kDialogZ);
    h.advance(1.2f);
}

// True once the director has been told to quit, which no single press in these tests may cause.
bool ending() {
    return Director::getInstance()->isEnding();
}

// The layer that takes the back key on menu scenes. Its getModelLayer is non-null while the exit
// prompt is up, so a null there shows that a press did not also open the prompt.
ExitLayer* exitLayer(GameHarness& h) {
    return h.find<ExitLayer>();
}

// Counts from the last clear of the sound log. The loop clears it right before the press, so
// clicks made while reaching the screen are not counted.
int buttonSounds(GameHarness& h) {
    int n = 0;
    for (const std::string& file : h.audio().filesOf(Kind::PlayEffect)) {
        n += file == "sound/ButtonClick.mp3" ? 1 : 0;
    }
    return n;
}

// One press of the back key on each screen and dialog, and where it leads.
struct Case {
    // Shown by SCOPED_TRACE with a failure, so it should name the screen and the expected step.
    const char* on;
    std::function<void(GameHarness&)> open;
    std::function<void(GameHarness&)> expect;
    bool clicks = true; // the step's own button sounds
};

// A row whose press is refused passes false at the end: the busy store, the table being dealt and
// the result still counting up. There the test demands silence as well as an unchanged screen.
const Case kCases[] = {
    {"the title asks whether to leave", title,
     [](GameHarness& h) {
         ASSERT_NE(exitLayer(h)->getModelLayer(), nullptr);
         EXPECT_FALSE(ending());
     }},
    {"the exit prompt stays, as Stay does",
     [](GameHarness& h) {
         // The first press opens the prompt here; the loop's own press is the second one, which
         // has to close it without leaving the game.
         title(h);
         h.pressBack();
         h.advance(1.3f);
     },
     [](GameHarness& h) {
         EXPECT_EQ(exitLayer(h)->getModelLayer(), nullptr);
         EXPECT_EQ(h.find<ModelLayer>(), nullptr);
         EXPECT_FALSE(ending());
         EXPECT_NE(h.find<WelcomeLayer>(), nullptr);
     }},
    {"the exit prompt still dropping in stays too",
     [](GameHarness& h) {
         title(h);
         h.pressBack();
         // Three frames are too few for the prompt to finish dropping in, so the press lands in
         // the middle of its animation.
         h.frames(3);
     },
     [](GameHarness& h) {
         EXPECT_EQ(exitLayer(h)->getModelLayer(), nullptr);
         EXPECT_FALSE(ending());
     }},
    {"the rate prompt closes as Later does, paying nothing",
     [](GameHarness& h) {
         // The profile is changed before the title is built, because the title decides on the rate
         // prompt from the unlocked levels.
         h.profile().load()->SetUnlockLevels(11);
         title(h);
         ASSERT_NE(h.find<RateNode>(), nullptr);
     },
     [](GameHarness& h) {
         EXPECT_EQ(h.find<RateNode>(), nullptr);
         EXPECT_EQ(exitLayer(h)->getModelLayer(), nullptr) << "one step, not two";
         EXPECT_FALSE(Singleton<CUserData>::instance()->IsRated());
         // The same amount as on a profile that has received nothing, so closing the prompt gave
         // no reward.
         EXPECT_EQ(Singleton<CUserData>::instance()->GetGolds(), 200);
     }},
    {"the shop closes as its back button does, and the title's corner buttons come back", titleShop,
     [](GameHarness& h) {
         EXPECT_EQ(h.find<CShopLayer>(), nullptr);
         EXPECT_TRUE(GameHarness::isShown(h.findByName("btn_shop")));
         EXPECT_EQ(exitLayer(h)->getModelLayer(), nullptr);
     }},
    {"the shop still springing open closes",
     [](GameHarness& h) {
         title(h);
         h.tapNode(h.findByName("btn_shop"));
         h.frames(5);
     },
     [](GameHarness& h) { EXPECT_EQ(h.find<CShopLayer>(), nullptr); }},
    {"the store's busy spinner holds: a purchase is on its way",
     [](GameHarness& h) {
         titleShop(h);
         h.tapNode(h.findByName("package1"));
         h.frames(2);
     },
     [](GameHarness& h) {
         // The shield is still on the scene a second after the press, and the shop stays beneath
         // it; closing either would leave the purchase without its screen.
         EXPECT_NE(h.scene()->getChildByTag(ShieldLayer::kTag), nullptr);
         EXPECT_NE(h.find<CShopLayer>(), nullptr);
     },
     false},
    {"the chapters go back to the title",
     [](GameHarness& h) { show(h, ThemeSelectLayer::scene(2)); },
     [](GameHarness& h) {
         EXPECT_NE(h.find<WelcomeLayer>(), nullptr);
         EXPECT_EQ(exitLayer(h)->getModelLayer(), nullptr) << "one step, not two";
     }},
    {"the level list goes back to its chapter",
     [](GameHarness& h) { show(h, GameSelectLayer::scene(3)); },
     [](GameHarness& h) {
         auto* chapters = h.find<ThemeSelectLayer>();
         ASSERT_NE(chapters, nullptr);
         // The theme given to the level list comes back as the chapter page, so the player returns
         // to the page the list was opened from.
         EXPECT_EQ(chapters->getCurrentPage(), 3);
     }},
    {"the table pauses", [](GameHarness& h) { table(h); },
     [](GameHarness& h) { EXPECT_NE(h.find<MainGamePauseLayer>(), nullptr); }},
    {"the table being dealt waits, as its menu button does",
     [](GameHarness& h) { show(h, CMainGameLayer::createScene(3, 0, false), 0.3f); },
     [](GameHarness& h) {
         EXPECT_EQ(h.find<MainGamePauseLayer>(), nullptr);
         EXPECT_NE(h.find<CMainGameLayer>(), nullptr);
     },
     false},
    {"the pause dialog goes on with the level, as continue does",
     [](GameHarness& h) {
         table(h);
         h.pressBack();
         h.advance(1.2f);
         h.audio().clear();
     },
     [](GameHarness& h) {
         EXPECT_EQ(h.find<MainGamePauseLayer>(), nullptr);
         EXPECT_NE(h.find<CMainGameLayer>(), nullptr);
         EXPECT_EQ(h.audio().currentMusic(), "sound/background1.mp3");
     }},
    {"the pause dialog still springing open goes on too",
     [](GameHarness& h) {
         table(h);
         h.pressBack();
         h.frames(5);
     },
     [](GameHarness& h) { EXPECT_EQ(h.find<MainGamePauseLayer>(), nullptr); }},
    {"the first level's guide is put away, as Got it does, and the table follows",
     [](GameHarness& h) {
         // Written out because of the order: an argument to show() is built before the call, while
         // here tableScene is called only after the empty scene is on and the size is set.
         h.runScene(engine::Scene::create(), engine::Size(1136.f, 640.f));
         h.runScene(HowToPlayLayer::tableScene(1, 0, false));
         h.advance(1.2f);
         ASSERT_NE(h.find<HowToPlayLayer>(), nullptr);
     },
     [](GameHarness& h) {
         EXPECT_EQ(h.find<HowToPlayLayer>(), nullptr);
         EXPECT_NE(h.find<CMainGameLayer>(), nullptr);
     }},
    {"the guide over the pause dialog goes back to it",
     [](GameHarness& h) {
         table(h);
         h.pressBack();
         h.advance(1.2f);
         // Calls the menu handler directly instead of tapping. The guide now lies over the pause
         // dialog, and one press may remove only the upper of the two.
         h.find<MainGamePauseLayer>()->menuHowToPlay();
         h.advance(1.2f);
     },
     [](GameHarness& h) {
         EXPECT_EQ(h.find<HowToPlayLayer>(), nullptr);
         EXPECT_NE(h.find<MainGamePauseLayer>(), nullptr);
     }},
    {"the out-of-cards offer declines, as no does, and the result follows", offer,
     [](GameHarness& h) {
         EXPECT_EQ(h.find<MainGameMoreLayer>(), nullptr);
         auto* result = h.find<CMainGameScoreLayer>();
         ASSERT_NE(result, nullptr);
         EXPECT_EQ(result->getCardsLeft(),
                   static_cast<int>(h.find<CMainGameLayer>()->tableCards.size()));
     }},
    {"the shop the offer opened closes over the table",
     [](GameHarness& h) {
         // Set before the offer opens: with 10 golds, Yes leads to the shop instead of dealing
         // more cards.
         h.profile().load()->SetGolds(10);
         offer(h);
         h.tapNode(h.find<MainGameMoreLayer>()->getYesButton());
         h.advance(1.2f);
         ASSERT_NE(h.find<CShopLayer>(), nullptr);
     },
     [](GameHarness& h) {
         EXPECT_EQ(h.find<CShopLayer>(), nullptr);
         // Closing the shop must not count as declining the offer, which would have brought up the
         // result.
         EXPECT_EQ(h.find<CMainGameScoreLayer>(), nullptr);
         EXPECT_NE(h.find<CMainGameLayer>(), nullptr);
     }},
    {"the result screen waits until its breakdown is shown",
     [](GameHarness& h) {
         // The press comes one second after the result appears and is refused; in the next case it
         // comes after five seconds, with the breakdown complete, and leaves for the level list.
         table(h)->showGameScore();
         h.advance(1.f);
     },
     [](GameHarness& h) { EXPECT_NE(h.find<CMainGameScoreLayer>(), nullptr); }, false},
    {"the result screen goes back to the level list, as back does",
     [](GameHarness& h) {
         table(h)->showGameScore();
         h.advance(5.f);
     },
     [](GameHarness& h) {
         EXPECT_NE(h.find<GameSelectLayer>(), nullptr);
         EXPECT_EQ(h.find<CMainGameLayer>(), nullptr);
     }},
};

TEST(BackKeyTest, GoesOneStepBackFromEveryScreenAndDialog) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.on);
        // A new harness for each row keeps golds, unlocked levels and open dialogs from reaching
        // the next one.
        GameHarness h(1136, 640);
        c.open(h);
        // A failed ASSERT inside open returns from that function only, so the loop has to check
        // before it presses back on a screen that never opened.
        if (::testing::Test::HasFatalFailure()) {
            continue;
        }
        h.audio().clear();
        h.pressBack();
        h.advance(1.f);
        c.expect(h);
        // Compares whether there was a click at all, not how many.
        EXPECT_EQ(buttonSounds(h) > 0, c.clicks);
        EXPECT_FALSE(ending());
    }
}

// The store's own dialogue and the house ad are drawn by the desktop's services.
TEST(BackKeyTest, TheStoreDialogueCancelsAndTheHouseAdCloses) {
    {
        GameHarness h(1136, 640);
        auto store = makeDesktopStore();
        // The plain pointer is taken before ownership moves into the service, and is used below
        // while the service stays installed.
        auto* desktop = dynamic_cast<engine::DesktopPurchaseService*>(store.get());
        engine::PurchaseService::set(std::move(store));
        // The store has to be installed before the shop opens, so that the shop works with it and
        // not with the harness's own.
        titleShop(h);
        desktop->waitForDeliveries();
        h.tapNode(h.findByName("package3"));
        h.advance(0.4f);
        ASSERT_NE(h.findByName(StorePresenter::kPanelName), nullptr);
        h.pressBack();
        h.frames(2);
        EXPECT_EQ(h.findByName(StorePresenter::kPanelName), nullptr);
        // Cancelling has to take the shield down together with the panel, or the shop would stay
        // visible but blocked.
        EXPECT_EQ(h.scene()->getChildByTag(ShieldLayer::kTag), nullptr);
        EXPECT_NE(h.find<CShopLayer>(), nullptr) << "one step: the shop stays";
        EXPECT_EQ(Singleton<CUserData>::instance()->GetGolds(), 200);
    }
    {
        GameHarness h(1136, 640);
        // Replaces the harness's ad network with one that draws its ads into the scene, which
        // gives the test a close button to look for.
        engine::AdNetwork::set(engine::makeDemoAdsOnScene("fonts/Borghs_Normal.ttf"));
        table(h)->showGameScore();
        engine::AdNetwork::get()->load("interstitial");
        h.advance(0.5f);
        engine::AdNetwork::get()->show("interstitial");
        h.advance(0.5f);
        ASSERT_NE(h.findByName("adClose"), nullptr);
        h.pressBack();
        h.advance(0.5f);
        EXPECT_EQ(h.findByName("adClose"), nullptr);
        EXPECT_NE(h.find<CMainGameScoreLayer>(), nullptr) << "one step: the result stays";
    }
}

// While scenes change the key belongs to neither; it is not kept for later either.
TEST(BackKeyTest, IsIgnoredWhileTheScreenChanges) {
    GameHarness h(1136, 640);
    show(h, GameSelectLayer::scene(0));
    h.tapNode(h.findByName("btn_back"));
    h.frames(2);
    // Makes sure the press really falls inside the transition; without this a faster change would
    // let the test pass for the wrong reason.
    ASSERT_TRUE(Director::getInstance()->isSceneTransitionRunning());
    h.pressBack();
    h.advance(1.f);
    // Had the press been kept and delivered afterwards, the chapters would have taken it and gone
    // on to the title.
    EXPECT_NE(h.find<ThemeSelectLayer>(), nullptr) << "the chapters, not the title";
}

} // namespace
