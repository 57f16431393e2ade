/*
 * Puts up the title screen and leads from it to the chapters, a free-play level or the shop. init
 * builds the scenery and buttons, starts the music, sets the back step and may offer the rating
 * prompt. The unlock index in CUserData drives free play: freePlayLevel turns it into a theme and
 * level, used both for the button's caption and for the table that opens. Steps that change screen
 * or open the shop go through ScreenContent as callbacks. While the shop is open the corner
 * buttons are hidden, and its closing callback brings them back.
 */
#include "menus/WelcomeLayer.h"

#include "app/ScreenContent.h"
#include "app/SysWrapper.h"
#include "audio/MusicManager.h"
#include "common/RandomFraction.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/BackStep.h"
#include "dialogs/ExitLayer.h"
#include "dialogs/HowToPlayLayer.h"
#include "dialogs/ModelLayer.h"
#include "dialogs/MusicCheckBox.h"
#include "dialogs/RateNode.h"
#include "dialogs/SoundCheckBox.h"
#include "menus/CShopLayer.h"
#include "menus/PpButton.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/actions/ActionDelay.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using engine::Director;
using engine::Vec2;

namespace {

// Above the rating prompt's 10, so a shop opened while the prompt is up covers it.
constexpr int kShopZOrder = 100;
constexpr int kRateZOrder = 10;
// Six themes of 100 levels each give unlock indexes 0 to 599; from 600 on, free play picks at
// random.
constexpr int kEveryLevelOpen = 600;
// The fans' centres across the width, and their pictures' foot below the screen's.
constexpr float kFanX = 0.12f;
constexpr float kFanFootY = -118.f;

// The node is put at its starting point at once, so during a delay it waits there, which should be
// off screen. The easing overshoots the target a little before settling on it.
void slideIn(engine::Node* node, const Vec2& from, const Vec2& to, float delay = 0.f) {
    node->setPosition(from);
    engine::ActionInterval* move = engine::EaseBackOut::create(engine::MoveTo::create(0.5f, to));
    if (delay > 0.f) {
        node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), move));
    } else {
        node->runAction(move);
    }
}

} // namespace

engine::Scene* WelcomeLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (WelcomeLayer* layer = WelcomeLayer::create()) {
        scene->addChild(layer);
    }
    // The back step set in init looks for this ExitLayer, so it belongs in the scene even though
    // nothing here keeps a pointer to it.
    scene->addChild(ExitLayer::create());
    return scene;
}

WelcomeLayer* WelcomeLayer::create() {
    return engine::finishCreate(new (std::nothrow) WelcomeLayer(),
                                [](WelcomeLayer* layer) { return layer->init(); });
}

// The order matters: init takes the first entry as the background and the second as the logo.
// Every language but Chinese gets the English logo.
std::vector<std::string> WelcomeLayer::largePictures() {
    const bool chinese = engine::getCurrentLanguage() == engine::LanguageType::CHINESE;
    return {"start/startbg.png", chinese ? "start/logo_ch.png" : "start/logo_en.png"};
}

bool WelcomeLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size size = Director::getInstance()->getWinSize();
    const float w = size.width;
    const float h = size.height;
    LanguageCfg* texts = Singleton<LanguageCfg>::instance();
    CUserData* user = Singleton<CUserData>::instance();

    const std::vector<std::string> pictures = largePictures();
    if (engine::Sprite* background = engine::Sprite::create(pictures[0])) {
        background->setScale(w / 1024.f);
        background->setPosition(w / 2.f, h / 2.f);
        addChild(background);
    }
    // The card fans stand on the screen's bottom corners whatever its width; the background,
    // scaled by the width, would take them below a wide screen.
    for (const float x : {w * kFanX, w * (1.f - kFanX)}) {
        // The two centres mirror each other: on a screen 1000 wide they fall at 120 and 880, and
        // the half of the screen decides the name.
        if (engine::Sprite* fan = engine::Sprite::create("start/fan.png")) {
            fan->setName(x < w / 2.f ? "fan_left" : "fan_right");
            fan->setAnchorPoint(Vec2(0.5f, 0.f));
            fan->setPosition(x, kFanFootY);
            // Part of the scenery: a taller window shows them whole, below the design area.
            fan->setScenery(true);
            addChild(fan);
        }
    }
    if (engine::Sprite* logo = engine::Sprite::create(pictures[1])) {
        logo->setName("logo");
        logo->setPosition(w / 2.f, h / 2.f + 150.f);
        // The logo grows wide and flat, then narrow and tall, by 5 percent each way, in an endless
        // cycle of 5 seconds.
        logo->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(2.5f, 1.05f, 0.95f),
                                     engine::ScaleTo::create(2.5f, 0.95f, 1.05f))));
        addChild(logo);
    }

    XpButton* start =
        XpButton::create([this] { menuStart(); }, texts->getLocalizationString("start"), 32);
    // The caption is fixed when the screen is built, while menuFreePlay reads the unlock index
    // again at the press.
    XpButton* freePlay =
        XpButton::create([this] { menuFreePlay(); }, freePlayCaption(user->GetUnlockLevels()), 27);
    PpButton* shop = PpButton::create([this] { menuShop(); }, "start/shop.png");
    // These three are used below without further checks, so the screen fails without them. The
    // music and sound switches may be null and are then left out.
    if (start == nullptr || freePlay == nullptr || shop == nullptr) {
        engine::log("WelcomeLayer::init buttons");
        return false;
    }
    start->setName("btn_start");
    freePlay->setName("btn_freeplay");
    shop->setName("btn_shop");
    // Only a screen 640 high slides these two in from the right, with free play following 0.2
    // seconds later; the tolerance allows for float rounding. On any other height they stand in
    // place at once, 50 points lower relative to the middle, with the same 140 points between
    // them. At 640 they come to rest at 290 and 150.
    if (std::fabs(h - 640.f) < 0.0001f) {
        slideIn(start, Vec2(w + 100.f, h / 2.f - 30.f), Vec2(w / 2.f, h / 2.f - 30.f));
        slideIn(freePlay, Vec2(w + 100.f, h / 2.f - 170.f), Vec2(w / 2.f, h / 2.f - 170.f), 0.2f);
    } else {
        start->setPosition(w / 2.f, h / 2.f - 80.f);
        freePlay->setPosition(w / 2.f, h / 2.f - 220.f);
    }
    start->setScale(1.2f);
    freePlay->setScale(1.2f);
    // The top row drops in from 100 points above the screen to 50 points below its upper edge, as
    // do the two switches further down.
    slideIn(shop, Vec2(w - 270.f, h + 100.f), Vec2(w - 270.f, h - 50.f));

    MusicCheckBox* music = MusicCheckBox::create();
    SoundCheckBox* sound = SoundCheckBox::create();

    addChild(start);
    addChild(freePlay);
    if (music != nullptr) {
        music->setName("switch_music");
        slideIn(music, Vec2(w - 50.f, h + 100.f), Vec2(w - 50.f, h - 50.f));
        addChild(music);
    }
    if (sound != nullptr) {
        sound->setName("switch_sound");
        slideIn(sound, Vec2(w - 160.f, h + 100.f), Vec2(w - 160.f, h - 50.f));
        addChild(sound);
    }
    addChild(shop);

    Singleton<MusicManager>::instance()->PlayBackGroundMusic(0);
    // The title is the one screen the back key asks to leave from.
    back_step::set(this, "title", [this] {
        // With no ExitLayer found, the back step does nothing.
        if (ExitLayer* exitLayer = ExitLayer::of(this)) {
            exitLayer->openExitPrompt();
        }
    });
    offerRate(this);
    return true;
}

// Also called by ThemeSelectLayer, so it works on the node it is given and uses nothing of the
// title screen.
void WelcomeLayer::offerRate(engine::Node* screen) {
    CUserData* user = Singleton<CUserData>::instance();
    // The prompt appears from unlock index 11 on, each time a screen calls this, until the profile
    // counts as rated.
    if (user->GetUnlockLevels() <= 10 || user->IsRated()) {
        return;
    }
    RateNode* panel = RateNode::create();
    // The frame is made only if the panel was, so the one null check below covers a failure of
    // either.
    ModelLayer* frame = panel != nullptr ? ModelLayer::create() : nullptr;
    if (frame == nullptr) {
        engine::log("WelcomeLayer::offerRate no rate prompt to show");
        return;
    }
    const engine::Size size = Director::getInstance()->getWinSize();
    // The panel starts half a screen above the top edge and drops to the middle: at a height of
    // 640, from 960 to 320.
    frame->addModelNode(panel, Vec2(size.width / 2.f, size.height * 1.5f));
    panel->runAction(engine::EaseBounceOut::create(
        engine::MoveTo::create(1.2f, Vec2(size.width / 2.f, size.height / 2.f))));
    screen->addChild(frame, kRateZOrder);
}

void WelcomeLayer::onEnter() {
    Layer::onEnter();
    SysWrapper::EnterWelcome();
}

// On the way out through menuStart, SysWrapper::ExitWelcome has already been called once before
// this, so it has to bear a second call.
void WelcomeLayer::onExit() {
    Layer::onExit();
    SysWrapper::ExitWelcome();
}

void WelcomeLayer::menuStart() {
    ScreenContent::whenMenusHere(this, [] {
        SysWrapper::ExitWelcome();
        // Read inside the callback, so it is the theme stored when the step runs, not when the
        // button was pressed.
        const int theme = Singleton<CUserData>::instance()->GetCurTheme();
        Director::getInstance()->replaceScene(
            engine::TransitionCrossFade::create(0.8f, ThemeSelectLayer::scene(theme)));
    });
}

// The theme counts from 0 and the level from 1. Index 0 gives theme 0, level 1; 99 gives theme 0,
// level 100; 100 gives theme 1, level 1; 237 gives theme 2, level 38. Below 0 counts as 0. From
// kEveryLevelOpen on the result is random, so two calls with the same index may differ.
std::pair<int, int> WelcomeLayer::freePlayLevel(int unlockIndex) {
    if (unlockIndex >= kEveryLevelOpen) {
        // The casts cut off the decimals, so a fraction from 0 up to but not including 1 gives
        // themes 0 to 5 and levels 1 to 100. A fraction of 0.5 gives theme 3 and level 51.
        const int theme = int(6.0 * randomFraction<double>());
        const int level = int(100.0 * randomFraction<double>() + 1.0);
        return {theme, level};
    }
    if (unlockIndex < 0) {
        unlockIndex = 0;
    }
    return {unlockIndex / 100, unlockIndex % 100 + 1};
}

std::string WelcomeLayer::freePlayCaption(int unlockIndex) {
    LanguageCfg* texts = Singleton<LanguageCfg>::instance();
    // No level can be named here: freePlayLevel would draw one now and most likely another at the
    // press.
    if (unlockIndex >= kEveryLevelOpen) {
        return texts->getLocalizationString("playRandom");
    }
    // The level it opens, as the table's plaque names it.
    const auto [theme, level] = freePlayLevel(unlockIndex);
    // Index 237 becomes "3-38", with the theme counted from 1 for the player. It replaces the
    // first "%s", or follows after a space when the text has none.
    std::string text = texts->getLocalizationString("freeplay");
    const std::string name = std::to_string(theme + 1) + "-" + std::to_string(level);
    const size_t at = text.find("%s");
    return at == std::string::npos ? text + " " + name : text.replace(at, 2, name);
}

void WelcomeLayer::menuFreePlay() {
    // The level is settled before the wait, because whenTableHere needs the theme, and the same
    // pair then goes into the callback, so a random draw cannot change in between. The theme =
    // theme form is needed because a structured binding cannot be captured by plain name before
    // C++20.
    const auto [theme, level] = freePlayLevel(Singleton<CUserData>::instance()->GetUnlockLevels());
    ScreenContent::whenTableHere(this, theme, [theme = theme, level = level] {
        Director::getInstance()->replaceScene(
            engine::TransitionFade::create(0.5f, HowToPlayLayer::tableScene(level, theme, false)));
    });
}

void WelcomeLayer::menuShop() {
    ScreenContent::whenMenusHere(this, [this] { openShop(); });
}

void WelcomeLayer::openShop() {
    CShopLayer* shop = CShopLayer::create();
    // Returning before the buttons are hidden matters: with no shop there would be no closing
    // callback to show them again.
    if (shop == nullptr) {
        return;
    }
    // On the narrower screens the shop's frame would cross the corner buttons; dimmed under it
    // they cannot be pressed anyway, so they step aside until it closes.
    showCornerButtons(false);
    shop->setOnClosed([this] { showCornerButtons(true); });
    addChild(shop, kShopZOrder);
}

// The buttons are found by the names init gives them, so a renamed button must be renamed in
// kCornerButtons too. A switch that could not be made is simply passed over.
void WelcomeLayer::showCornerButtons(bool show) {
    for (const char* name : kCornerButtons) {
        if (engine::Node* button = getChildByName(name)) {
            button->setVisible(show);
        }
    }
}
