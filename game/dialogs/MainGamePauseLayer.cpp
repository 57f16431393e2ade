/*
 * Runs the pause dialog over a level: sound and music switches, the rules, leaving the level or
 * going on with it. init puts up the shade, window and touch block, and callback adds the controls
 * once the window has popped in. Entering and leaving the stage switch the banner and the music
 * with the dialog. Going back replaces the scene, while continuing removes just this layer; both
 * set `leaving_`, which stops whichever comes second.
 */
#include "dialogs/MainGamePauseLayer.h"

#include "app/SysWrapper.h"
#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "data/LanguageCfg.h"
#include "dialogs/BackStep.h"
#include "dialogs/DialogParts.h"
#include "dialogs/HowToPlayLayer.h"
#include "dialogs/MusicCheckBox.h"
#include "dialogs/SoundCheckBox.h"
#include "effects/XpGameEffect.h"
#include "menus/GameSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"

#include <new>
#include <string>

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {
// Above the window, since the controls are its siblings in this layer and not its children.
constexpr int kContentZ = 1;
// Between a sound switch and the word under it.
constexpr float kSwitchWordGap = 16.f;
using dialog_parts::kScriptTitleFill;
using dialog_parts::kScriptTitleOutline;

std::string lang(const std::string& key) {
    return Singleton<LanguageCfg>::instance()->getLocalizationString(key);
}
} // namespace

MainGamePauseLayer* MainGamePauseLayer::create() {
    return engine::finishCreate(new (std::nothrow) MainGamePauseLayer(),
                                [](MainGamePauseLayer* layer) { return layer->init(); });
}

MainGamePauseLayer::~MainGamePauseLayer() = default;

bool MainGamePauseLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    dialog_parts::addShade(this, 150);
    // The controls wait for callback, so until then `continueButton_` is null and the pop-in has
    // nothing to press.
    dialog_parts::popIn(dialog_parts::addWindow(this, "pauseWindow"), [this] { callback(); });
    // No lift handler is passed: a tap beside the controls is swallowed and does nothing, so the
    // dialog cannot be dismissed by accident.
    listener_ = dialog_parts::blockTouches(this);
    // Back goes on with the level, as continue does, even before the window has opened.
    back_step::set(this, "pause dialog", [this] {
        // Before the window has opened there is no continue button, so this path plays the click
        // and goes on by itself. The `leaving_` check keeps the click silent once the dialog is on
        // its way out.
        if (!back_step::press(continueButton_) && !leaving_) {
            Singleton<MusicManager>::instance()->PlayButton();
            menuCancel();
        }
    });
    return true;
}

void MainGamePauseLayer::onEnter() {
    Layer::onEnter();
    SysWrapper::ShowBannerAd();
    // Track 0 plays while paused; menuCancel puts the level's own track back.
    Singleton<MusicManager>::instance()->PlayBackGroundMusic(0);
}

void MainGamePauseLayer::onExit() {
    Layer::onExit();
    // Tied to leaving the stage and not to a button, so the banner goes whether the player
    // continues or returns to a menu.
    SysWrapper::HideBannerAd();
}

void MainGamePauseLayer::callback() {
    if (built_) {
        return;
    }
    // Set first, so a repeated call cannot add a second set of controls.
    built_ = true;
    const Size win = engine::Director::getInstance()->getWinSize();
    const float cx = win.width * 0.5f;
    const float cy = win.height * 0.5f;

    if (engine::ui::Text* title = XpGameEffect::GetText(
            lang("pauseTitle"), Singleton<LanguageCfg>::instance()->getFontNameFitzgerald(), 40,
            kScriptTitleFill, Color4B(255, 255, 255, 255), kScriptTitleOutline)) {
        title->setName("pauseTitle");
        title->setPosition(cx, cy + 150.f);
        addChild(title, kContentZ);
    }
    if (SoundCheckBox* sound = SoundCheckBox::create()) {
        sound->setPosition(cx - 140.f, cy + 50.f);
        addChild(sound, kContentZ);
        // Comes after setPosition, because the word takes its place from the switch.
        addSwitchWord("switchSound", sound);
    }
    if (MusicCheckBox* music = MusicCheckBox::create()) {
        music->setPosition(cx + 140.f, cy + 50.f);
        addChild(music, kContentZ);
        addSwitchWord("switchMusic", music);
    }
    backButton_ = XpButton::create([this] { menuBack(); }, lang("back"), 32);
    backButton_->setName("btn_back");
    backButton_->setPosition(cx - 130.f, cy - 162.f);
    addChild(backButton_, kContentZ);
    continueButton_ = XpButton::create([this] { menuCancel(); }, lang("continue"), 32);
    continueButton_->setName("btn_continue");
    continueButton_->setPosition(cx + 130.f, cy - 162.f);
    addChild(continueButton_, kContentZ);
    // The rules again, over this dialog; closing them comes back here.
    howToButton_ = XpButton::create([this] { menuHowToPlay(); }, lang("howToPlay"), 26);
    if (howToButton_ != nullptr) {
        howToButton_->setName("btn_howtoplay");
        howToButton_->setPosition(cx, cy - 76.f);
        addChild(howToButton_, kContentZ);
    }
    // The keyboard starts on going on with the level.
    if (engine::ui::FocusScope* scope = engine::ui::FocusScope::of(this)) {
        // Reads the member when asked, and the button has been created by then.
        scope->setPreference([this] { return continueButton_->getInnerButton(); });
    }
}

// `key` serves both as the text's key and as the node's name. The word is centred below the
// switch: for one 60 high at cy + 50, it sits at cy + 50 - 30 - 16 = cy + 4.
void MainGamePauseLayer::addSwitchWord(const std::string& key, const engine::Node* sw) {
    // A picture alone does not say which sound it switches.
    if (engine::ui::Text* word = XpGameEffect::GetText(
            lang(key), Singleton<LanguageCfg>::instance()->getFontNameBorghs(), 26,
            Color4B(255, 254, 238, 255), Color4B(47, 44, 83, 255), 2)) {
        word->setName(key);
        word->setPosition(sw->getPositionX(),
                          sw->getPositionY() - sw->getContentSize().height / 2.f - kSwitchWordGap);
        addChild(word, kContentZ);
    }
}

void MainGamePauseLayer::menuBack() {
    if (leaving_) {
        return; // a second tap during the transition starts no second scene
    }
    leaving_ = true;
    // Theme and level are packed into one number, so theme 2, level 5 is logged as 205. Two levels
    // stay distinct as long as level is below 100.
    engine::log("MainGamePauseLayer::menuBack level %d", theme * 100 + level);
    SysWrapper::logEvent("level", "fail", std::to_string(theme * 100 + level));
    engine::Director* director = engine::Director::getInstance();
    // `toWelcome` picks the way out: the welcome screen, or the level list opened at this theme.
    if (toWelcome) {
        director->replaceScene(engine::TransitionFade::create(0.5f, WelcomeLayer::scene()));
    } else {
        director->replaceScene(
            engine::TransitionCrossFade::create(0.8f, GameSelectLayer::scene(theme)));
    }
}

void MainGamePauseLayer::menuHowToPlay() {
    // Needs a parent to add the guide to. `leaving_` is left alone, since this dialog stays open
    // underneath.
    if (leaving_ || getParent() == nullptr) {
        return;
    }
    if (HowToPlayLayer* guide = HowToPlayLayer::create(nullptr)) {
        // A sibling one step higher, so the guide covers this dialog and can be removed without
        // touching it. No callback is passed because nothing has to happen when it closes.
        getParent()->addChild(guide, getLocalZOrder() + 1);
    }
}

void MainGamePauseLayer::menuCancel() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // Level tracks start one above the theme, as 0 is the pause track: theme 0 plays track 1.
    Singleton<MusicManager>::instance()->PlayBackGroundMusic(theme + 1);
    // Still inside the button's own touch handler: let the dialog go at the end of the frame.
    retain();
    autorelease();
    // Removal runs onExit, which hides the banner.
    removeFromParentAndCleanup(true);
}
