/*
 * Lets the player leaf through the chapters and open one. init builds a page per theme, the two
 * arrows and the back button; the page view's current index is the state the rest works from. An
 * arrow only asks for a scroll, and the page view's TURNING event then refreshes the arrows and
 * plays the slide sound. Tapping an open chapter's picture leads to its levels, and leaving the
 * screen by any way stores the page shown as the current theme.
 */
#include "menus/ThemeSelectLayer.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/BackStep.h"
#include "dialogs/ExitLayer.h"
#include "effects/XpGameEffect.h"
#include "menus/GameSelectLayer.h"
#include "menus/PpButton.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <string>

using engine::Director;
using engine::Vec2;

namespace {

// Under the lock, clear of the chapter's caption.
constexpr float kUnlockLineBelow = 84.f;

// The text of `key` with its one number put in.
std::string withNumber(const std::string& key, int number) {
    // Only the first "%d" is replaced, by plain text search and not by printf formatting, so a
    // translation without the marker comes back unchanged and cannot upset anything. "No. %d" with
    // 3 gives "No. 3".
    std::string text = Singleton<LanguageCfg>::instance()->getLocalizationString(key);
    const size_t at = text.find("%d");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}

} // namespace

// The page counts from 0, like the themes. It is set after create, because setCurrentPage needs
// the page view and arrows that init makes. If the layer cannot be made, the scene still comes
// back with its ExitLayer.
engine::Scene* ThemeSelectLayer::scene(int page) {
    engine::Scene* scene = engine::Scene::create();
    if (ThemeSelectLayer* layer = ThemeSelectLayer::create()) {
        layer->setCurrentPage(page);
        scene->addChild(layer);
    }
    scene->addChild(ExitLayer::create());
    return scene;
}

ThemeSelectLayer* ThemeSelectLayer::create() {
    return engine::finishCreate(new (std::nothrow) ThemeSelectLayer(),
                                [](ThemeSelectLayer* layer) { return layer->init(); });
}

bool ThemeSelectLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size size = Director::getInstance()->getWinSize();
    const float w = size.width;
    const float h = size.height;
    CUserData* user = Singleton<CUserData>::instance();
    LanguageCfg* texts = Singleton<LanguageCfg>::instance();

    if (engine::Sprite* background = engine::Sprite::create("theme/selectBg.png")) {
        // One factor for both directions keeps the picture's proportions: a screen 1280 wide gives
        // 1.25.
        background->setScale(w / 1024.f);
        background->setPosition(w / 2.f, h / 2.f);
        addChild(background);
    }

    pageView_ = engine::ui::PageView::create();
    if (pageView_ == nullptr) {
        return false;
    }
    pageView_->setDirection(engine::ui::PageView::Direction::HORIZONTAL);
    pageView_->setContentSize(size);
    pageView_->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType type) {
        pageViewEvent(sender, type);
    });
    addChild(pageView_);

    // t counts from 0 in names, callbacks and lock checks, while the picture files and captions
    // count from 1: page 0 shows theme1.png and is named chapter0.
    for (int t = 0; t < kThemes; ++t) {
        engine::ui::Layout* page = engine::ui::Layout::create();
        page->setContentSize(size);
        // t is captured by value, so each picture keeps its own theme number after the loop has
        // moved on.
        PpButton* picture = PpButton::create([this, t] { menuTouch(t); },
                                             "theme/theme" + std::to_string(t + 1) + ".png");
        if (picture != nullptr) {
            picture->setName("chapter" + std::to_string(t));
            picture->setPosition(w / 2.f, h / 2.f);
            // A far smaller swell than the button's default of 1.05.
            picture->setPressedScale(1.01f);
            page->addChild(picture);
        }
        if (engine::ui::Text* caption = XpGameEffect::GetText(
                withNumber("chapter", t + 1), texts->getFontNameBorghs(), 25,
                engine::Color4B(116, 16, 18, 255), engine::Color4B(255, 255, 255, 255), 2)) {
            caption->setName("chapterCaption" + std::to_string(t));
            // Anchored at its lower left corner, the caption starts at the same place whatever its
            // length in a given language.
            caption->setAnchorPoint(Vec2(0.f, 0.f));
            caption->setPosition(w / 2.f - 240.f, h / 2.f - 165.f);
            page->addChild(caption);
        }
        if (engine::Sprite* frame = engine::Sprite::create("theme/xiangkuan.png")) {
            frame->setPosition(w / 2.f, h / 2.f);
            page->addChild(frame);
        }
        // Switching the picture off is what keeps a locked chapter shut, since menuTouch does not
        // check the lock itself. The hint is given t, not t + 1: counted from 1, that is the
        // chapter before. On page 2, captioned as chapter 3, it names chapter 2.
        if (!user->isUnlock(t)) {
            if (engine::Sprite* lock = engine::Sprite::create("theme/lock.png")) {
                lock->setName("lock" + std::to_string(t));
                lock->setPosition(w / 2.f, h / 2.f);
                page->addChild(lock);
            }
            if (picture != nullptr) {
                picture->setEnabled(false);
            }
            // What opens it: the last level of the chapter before.
            if (engine::ui::Text* how = XpGameEffect::GetText(
                    withNumber("chapterLocked", t), texts->getFontNameBorghs(), 28,
                    engine::Color4B(255, 254, 238, 255), engine::Color4B(47, 44, 83, 255), 2)) {
                how->setName("unlockHow" + std::to_string(t));
                how->setPosition(w / 2.f, h / 2.f - kUnlockLineBelow);
                page->addChild(how);
            }
        }
        // Inserting at t keeps page index and theme number equal, which setCurrentPage, the saved
        // theme and the lock marks rely on.
        pageView_->insertPage(page, t);
    }

    leftArrow_ = PpButton::create([this] { menuLeftCallback(); }, "ui/left2.png");
    rightArrow_ = PpButton::create([this] { menuRightCallback(); }, "ui/right2.png");
    // Both arrows are required, because updateArrows uses them without a null check.
    if (leftArrow_ == nullptr || rightArrow_ == nullptr) {
        engine::log("ThemeSelectLayer::init arrows");
        return false;
    }
    leftArrow_->setName("arrow_left");
    leftArrow_->setPosition(40.f, h / 2.f);
    leftArrow_->setVisible(false);
    addChild(leftArrow_);
    rightArrow_->setName("arrow_right");
    rightArrow_->setPosition(w - 40.f, h / 2.f);
    addChild(rightArrow_);

    if (XpButton* back =
            XpButton::create([this] { menuBack(); }, texts->getLocalizationString("back"), 32)) {
        back->setName("btn_back");
        back->setPosition(w / 2.f, 50.f);
        addChild(back);
        // Set only when the button exists, so the captured pointer is not null and the back step
        // does just what a press on the button does.
        back_step::set(this, "chapters", [back] { back_step::press(back); });
    }

    WelcomeLayer::offerRate(this);
    return true;
}

// Needs a layer whose init has succeeded. The index is passed on without a range check, so callers
// must keep it within 0 to kLastPage.
void ThemeSelectLayer::setCurrentPage(int page) {
    pageView_->setCurrentPageIndex(page);
    updateArrows();
}

int ThemeSelectLayer::getCurrentPage() const {
    return pageView_->getCurrentPageIndex();
}

void ThemeSelectLayer::onEnter() {
    Layer::onEnter();
    updateArrows();
}

// Every way out of the screen ends here, so the page is saved in this one place. It may be a
// locked chapter's page, since those can be leafed to as well. WelcomeLayer::menuStart reads the
// value to reopen the screen on the same page.
void ThemeSelectLayer::onExit() {
    Layer::onExit();
    Singleton<CUserData>::instance()->SetCurTheme(getCurrentPage());
}

// Both arrows are shown first so that one hidden on an end page comes back. Page 0 then hides the
// left one, page 5 the right one, and pages 1 to 4 keep both.
void ThemeSelectLayer::updateArrows() {
    const int page = getCurrentPage();
    leftArrow_->setVisible(true);
    rightArrow_->setVisible(true);
    if (page == 0) {
        leftArrow_->setVisible(false);
    } else if (page == kLastPage) {
        rightArrow_->setVisible(false);
    }
}

void ThemeSelectLayer::menuTouch(int theme) {
    engine::log("ThemeSelectLayer scene id = %d", theme);
    Director::getInstance()->replaceScene(
        engine::TransitionCrossFade::create(0.8f, GameSelectLayer::scene(theme)));
}

// Does nothing on page 0. The arrows are not touched here; pageViewEvent refreshes them when the
// page turns.
void ThemeSelectLayer::menuLeftCallback() {
    const int page = getCurrentPage();
    if (page >= 1) {
        pageView_->scrollToPage(page - 1);
    }
}

void ThemeSelectLayer::menuRightCallback() {
    const int page = getCurrentPage();
    // The last step runs from page 4 to page 5; on page 5 a press is ignored.
    if (page <= kLastPage - 1) {
        pageView_->scrollToPage(page + 1);
    }
}

void ThemeSelectLayer::menuBack() {
    Director::getInstance()->replaceScene(WelcomeLayer::scene());
}

// Any event other than a page turn is ignored, so the sound and the arrow update happen once per
// TURNING event.
void ThemeSelectLayer::pageViewEvent(engine::Ref*, engine::ui::PageView::EventType type) {
    if (type != engine::ui::PageView::EventType::TURNING) {
        return;
    }
    updateArrows();
    Singleton<MusicManager>::instance()->PlaySceneSlide();
}
