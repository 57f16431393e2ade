/*
 * Shows the rules as one page and decides whether a level starts with them. init puts up the
 * shade, window and handlers; the page's contents come from build once the window has popped in.
 * Taps and the back key lead through the button to close, which records the page as read, removes
 * the layer and then runs the caller's callback. tableScene uses that callback to move on from the
 * guide's scene to the table. `built_` and `closed_` keep build and close to one run each.
 */
#include "dialogs/HowToPlayLayer.h"

#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/BackStep.h"
#include "dialogs/DialogParts.h"
#include "dialogs/ExitLayer.h"
#include "effects/XpGameEffect.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/events/EventListenerTouchOneByOne.h"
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

// Above the window, which is added to the same layer at the default order.
constexpr int kContentZ = 1;
// From the window's centre, at its full size: the title, the two columns, the two rows of
// pictures with their sentences under them, and the button.
constexpr float kTitleY = 238.f;
constexpr float kColumnX = 178.f;
constexpr float kPictureY[2] = {142.f, -50.f};
// A sentence hangs under its picture.
constexpr float kSentenceGap = 64.f;
constexpr float kPictureScale = 0.85f;
// The columns stand 356 apart (twice 178), so sentences this wide leave 26 between them.
constexpr float kSentenceWidth = 330.f;
constexpr float kButtonY = -226.f;

std::string lang(const std::string& key) {
    return Singleton<LanguageCfg>::instance()->getLocalizationString(key);
}

} // namespace

HowToPlayLayer* HowToPlayLayer::create(std::function<void()> onClosed) {
    return engine::finishCreate(new (std::nothrow) HowToPlayLayer(), [&](HowToPlayLayer* layer) {
        // Stored before init, so the callback is in place before a handler can reach close.
        layer->onClosed_ = std::move(onClosed);
        return layer->init();
    });
}

HowToPlayLayer::~HowToPlayLayer() = default;

bool HowToPlayLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    setName("howToPlay");
    dialog_parts::addShade(this, 150);
    // The contents are added to the layer and not to the window, so kWindowScale does not enlarge
    // them; their offsets are measured on the window at its final size.
    dialog_parts::popIn(
        dialog_parts::addWindow(this, "howToPlayWindow"), [this] { build(); }, kWindowScale);
    // The page is its own button: a lift anywhere on it, once it is open, puts it away.
    listener_ = dialog_parts::blockTouches(this, [this](engine::Touch*, engine::Event*) {
        // Lifts during the pop-in are ignored, so the tap that opened the guide cannot also put it
        // away.
        if (built_) {
            back_step::press(okButton_);
        }
    });
    back_step::set(this, "how to play", [this] {
        // Unlike a tap, the back key works before the window has opened: there is no button to
        // press yet, so it closes the layer directly.
        if (!back_step::press(okButton_)) {
            close();
        }
    });
    return true;
}

void HowToPlayLayer::build() {
    if (built_) {
        return;
    }
    built_ = true;
    const Size win = engine::Director::getInstance()->getWinSize();
    const float cx = win.width * 0.5f;
    const float cy = win.height * 0.5f;
    LanguageCfg* texts = Singleton<LanguageCfg>::instance();

    if (engine::ui::Text* title = XpGameEffect::GetText(
            lang("howToPlay"), texts->getFontNameFitzgerald(), 44, dialog_parts::kScriptTitleFill,
            Color4B(255, 255, 255, 255), dialog_parts::kScriptTitleOutline)) {
        title->setName("howToPlayTitle");
        title->setPosition(cx, cy + kTitleY);
        addChild(title, kContentZ);
    }
    for (int page = 0; page < kPages; ++page) {
        // Even pages go left, odd ones right, and each pair fills a row. Page 0 lands at (cx -
        // 178, cy + 142) and page 3 at (cx + 178, cy - 50).
        const float x = cx + (page % 2 == 0 ? -kColumnX : kColumnX);
        const float y = cy + kPictureY[page / 2];
        // Pictures and text keys count from 1: page 0 uses howto_1.png and "howTo1".
        const std::string number = std::to_string(page + 1);
        if (engine::Sprite* picture = engine::Sprite::create("guide/howto_" + number + ".png")) {
            picture->setName("howToPicture" + number);
            picture->setScale(kPictureScale);
            picture->setPosition(x, y);
            addChild(picture, kContentZ);
        }
        if (engine::ui::Text* sentence =
                XpGameEffect::GetText(lang("howTo" + number), texts->getFontNameBorghs(), 22,
                                      Color4B(255, 254, 238, 255), Color4B(47, 44, 83, 255), 2)) {
            sentence->setName("howToSentence" + number);
            sentence->setTextAreaSize(Size(kSentenceWidth, 0.f));
            sentence->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
            // Anchored by its top edge, so a longer sentence grows downwards and never up into its
            // picture. For page 0 the top is at cy + 78.
            sentence->setAnchorPoint(Vec2(0.5f, 1.f));
            sentence->setPosition(x, y - kSentenceGap);
            addChild(sentence, kContentZ);
        }
    }
    okButton_ = XpButton::create([this] { close(); }, lang("howToPlayOk"), 32);
    if (okButton_ != nullptr) {
        okButton_->setName("btn_howto_ok");
        okButton_->setPosition(cx, cy + kButtonY);
        addChild(okButton_, kContentZ);
        if (engine::ui::FocusScope* scope = engine::ui::FocusScope::of(this)) {
            // Set only when the button exists, since the preference calls through `okButton_`
            // without a check.
            scope->setPreference([this]() -> engine::Node* { return okButton_->getInnerButton(); });
        }
    }
}

void HowToPlayLayer::close() {
    if (closed_) {
        return;
    }
    // Set before anything else, so a second tap or key during the removal cannot run the callback
    // twice.
    closed_ = true;
    Singleton<CUserData>::instance()->SetHowToPlaySeen();
    // Moved into a local, so the call below does not depend on this layer's members after its
    // removal.
    auto onClosed = std::move(onClosed_);
    // Often inside its own button's handler: let it go at the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    if (onClosed) {
        onClosed();
    }
}

engine::Scene* HowToPlayLayer::scene(std::function<void()> onClosed) {
    // Made before the scene, so a failure returns null with nothing else built; tableScene then
    // falls back to the table.
    HowToPlayLayer* guide = create(std::move(onClosed));
    if (guide == nullptr) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    const Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* background = engine::Sprite::create("theme/bg1.png")) {
        background->setPosition(win.width / 2.f, win.height / 2.f);
        // Scales by width alone, in both directions: a 1280-wide screen gives 1.25.
        background->setScale(win.width / 1024.f);
        scene->addChild(background);
    }
    scene->addChild(guide);
    // Gives this scene its back key, which reaches the guide through the step set in init.
    scene->addChild(ExitLayer::create());
    return scene;
}

engine::Scene* HowToPlayLayer::tableScene(int level, int theme, bool toWelcome) {
    if (theme == 0 && level == 1 && !Singleton<CUserData>::instance()->IsHowToPlaySeen()) {
        // The values are captured by copy because the callback runs long after this function has
        // returned. The table's scene is created there too, so it does not exist while the guide
        // is being read.
        if (engine::Scene* guide = scene([level, theme, toWelcome] {
                engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(
                    0.5f, CMainGameLayer::createScene(level, theme, toWelcome)));
            })) {
            return guide;
        }
        engine::log("HowToPlayLayer::tableScene no guide; the table at once");
    }
    return CMainGameLayer::createScene(level, theme, toWelcome);
}
