/*
 * Scores a finished level and shows the result over the table. The constructor settles win, bonus,
 * stars and total and writes a win to the profile; what follows is display and leaving. init
 * starts the sound, the cards-left picture and the back key, and onEnter opens the window. Once
 * that has grown, callback adds the title, stars, gold and four rows, and the end of the last
 * row's fade calls showMenus. The buttons leave through leaveTo, whose leaving_ flag stops later
 * taps. setGoldEarned has to be called before callback runs, since the plate's text is built
 * there.
 */
#include "dialogs/CMainGameScoreLayer.h"

#include "app/SysWrapper.h"
#include "audio/MusicManager.h"
#include "common/Saturating.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/BackStep.h"
#include "dialogs/DialogParts.h"
#include "effects/LwFadeInOutMoveScale.h"
#include "effects/XpGameEffect.h"
#include "menus/GameSelectLayer.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/actions/ActionDelay.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFade.h"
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
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <sstream>

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

// Window sizes are floats, so they are matched within this margin and not with ==.
constexpr float kTolerance = 0.0001f;
constexpr float kLeaveFadeSeconds = 0.5f;
// Above the score window, so the picture rises over it while the window springs open.
constexpr int kCardLeftPictureZ = 1;
// Title, rows, stars, plate and buttons share this level, above the window and above the
// cards-left picture.
constexpr int kContentZ = 2;

bool near(float a, float b) {
    return std::fabs(a - b) < kTolerance;
}

// Where the title and rows go on one window size: the base layout plus that size's shift.
// How far the title comes down on the 4:3 screen, and the widest it may be: the window's
// inner panel (576 of its 644 points, shown at 1.2) less a margin on each side.
constexpr float kTitleDrop768 = 26.f;
// 691.2 less 80 leaves 611.2 points.
constexpr float kTitleMaxWidth = 576.f * 1.2f - 2.f * 40.f;
// The window's half height at its full 1.2: the stars crown its top edge and the gold plate
// stands on its foot, each kept this far inside the screen.
constexpr float kWindowHalfHeight = 497.f * 1.2f / 2.f;
constexpr float kStarsFromTop = 52.f; // the raised middle star, 72 points at 1.15, and a margin
constexpr float kPlateFromBottom = 28.f;
constexpr float kStarGap = 76.f;

// Works out one window size's positions once, so that the title and all four rows agree. At 960 x
// 640 the title stands at y 520, captions start at x 200 and values end at x 760.
struct ScoreLayout {
    Vec2 title;
    float captionX = 0.f;
    float valueX = 0.f;
    float shiftY = 0.f;

    explicit ScoreLayout(Size win) {
        title = Vec2(win.width * 0.5f, win.height - 150.f);
        captionX = 200.f;
        valueX = win.width - 200.f;
        float inset = 0.f;
        if (near(win.height, 768.f)) {
            // The window is no taller here than on the 640-high screens: H - 150 would put the
            // title on its inner border.
            title.y -= kTitleDrop768;
            // Leaving here keeps shiftY and the inset at 0: at 1024 x 768 the title is at y 592
            // and the rows run from 518 down to 308.
            return;
        }
        if (near(win.width, 960.f)) {
            inset = 0.f;
        } else if (near(win.width, 1136.f)) {
            inset = 80.f;
        } else {
            // Any other width takes the largest inset; at 1280 the captions start at x 405 and the
            // values end at 875.
            inset = 205.f;
        }
        title.y += 30.f;
        shiftY = 50.f;
        captionX += inset;
        valueX -= inset;
    }
    // Row 0 is the top one and each further row is 70 points lower: at 640 high they stand at 440,
    // 370, 300 and 230.
    float rowY(Size win, int row) const { return win.height - 250.f - 70.f * row + shiftY; }
};

const Color4B kTitleFill(255, 198, 0, 255);
const Color4B kTitleOutline(51, 51, 153, 255);
const Color4B kRowFill(255, 254, 238, 255);
const Color4B kRowOutline(47, 44, 83, 255);

// A key the language table lacks comes back unchanged and is then what the player reads, so keys
// here must be spelled as in the table.
std::string lang(const std::string& key) {
    return Singleton<LanguageCfg>::instance()->getLocalizationString(key);
}

} // namespace

// Three cards left is still a win, with a bonus of 100 but no star. Any other count, a negative
// one included, falls to the default Outcome: a loss with no bonus and no stars.
CMainGameScoreLayer::Outcome CMainGameScoreLayer::OutcomeFor(int cardsLeft) {
    switch (cardsLeft) {
    case 0:
        return {true, 1000, 3};
    case 1:
        return {true, 500, 2};
    case 2:
        return {true, 200, 1};
    case 3:
        return {true, 100, 0};
    default:
        return {};
    }
}

// The bonus is added before multiplying, so the multiplier raises it too: a score of 1850 with no
// cards left gives 1850 + 1000 = 2850, and that sum is multiplied.
int CMainGameScoreLayer::Total(int levelScore, int bonus, float multiplier) {
    // Kept in float on purpose: 2850 × 1.3 is 3704.9998 there, and the player sees 3704.
    const float sum = static_cast<float>(saturatingAdd(levelScore, bonus));
    const float product = sum * multiplier;
    return saturatingTrunc(product);
}

// Logging and saving happen here, before init and before anything is shown, so a win is kept even
// if the player leaves during the animation. Building a second layer for the same result would log
// and save it again.
CMainGameScoreLayer::CMainGameScoreLayer(int cardsLeft, int levelScore, float multiplier, int theme,
                                         int level, bool toWelcome)
    : levelScore_(levelScore), multiplier_(multiplier), cardsLeft_(cardsLeft), theme_(theme),
      level_(level), toWelcome_(toWelcome) {
    const Outcome outcome = OutcomeFor(cardsLeft);
    won_ = outcome.won;
    bonus_ = outcome.bonus;
    stars_ = outcome.stars;
    total_ = Total(levelScore, bonus_, multiplier);

    // Theme and level are folded into one number: theme 2, level 7 is 207. The log gets 207, while
    // SetLevelData gets 206, one less, so theme 0, level 1 is entry 0.
    const int number = theme * 100 + level;
    SysWrapper::logEvent("level", won_ ? "pass" : "fail", std::to_string(number));
    if (!won_) {
        return;
    }
    CUserData* user = Singleton<CUserData>::instance();
    user->SetLevelData(number - 1, stars_, total_);
    // A level played with toWelcome set still stores its stars and total, but makes no unlock
    // call.
    if (!toWelcome) {
        user->SetUnlockLevels(theme, level);
    }
    user->SetTopScore(total_);
}

CMainGameScoreLayer::~CMainGameScoreLayer() = default;

CMainGameScoreLayer* CMainGameScoreLayer::create(int cardsLeft, int levelScore, float multiplier,
                                                 int theme, int level, bool toWelcome) {
    return engine::finishCreate(new (std::nothrow) CMainGameScoreLayer(
                                    cardsLeft, levelScore, multiplier, theme, level, toWelcome),
                                [](CMainGameScoreLayer* layer) { return layer->init(); });
}

// The loss test comes first, so the number of cards is put before either the loss text or the win
// text, and a win with none left has a text without a number.
std::string CMainGameScoreLayer::titleText() const {
    if (!won_) {
        return std::to_string(cardsLeft_) + " " + lang("leftfail");
    }
    if (cardsLeft_ == 0) {
        return lang("pefectpass");
    }
    return std::to_string(cardsLeft_) + " " + lang("leftpass");
}

engine::Sprite* CMainGameScoreLayer::GetCardLeftSprite(int cardsLeft) {
    switch (cardsLeft) {
    case 0:
        return engine::Sprite::create("effect/perfect.png");
    case 1:
        return engine::Sprite::create("effect/1-cards.png");
    case 2:
        return engine::Sprite::create("effect/2-cards.png");
    case 3:
        return engine::Sprite::create("effect/3-cards.png");
    default:
        return nullptr;
    }
}

// Needs the outcome from the constructor: won_ and cardsLeft_ choose the sound and the picture. No
// breakdown is built yet, so the three button pointers are still null when this returns.
bool CMainGameScoreLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const Size win = engine::Director::getInstance()->getWinSize();
    dialog_parts::addShade(this, 80);

    MusicManager* music = Singleton<MusicManager>::instance();
    if (!won_) {
        music->PlayEndFail();
    } else if (cardsLeft_ == 0) {
        music->PlayEndPerfect();
    } else {
        music->PlayEndRegular();
    }

    // Four or more cards left have no picture, and the step is skipped. No pointer to the sprite
    // is kept, because RemoveSelf takes it off the layer when its movement ends.
    if (engine::Sprite* picture = GetCardLeftSprite(cardsLeft_)) {
        picture->setName("cardLeftPicture");
        picture->setPosition(win.width * 0.5f, win.height * 0.5f - 100.f);
        addChild(picture, kCardLeftPictureZ);
        picture->runAction(
            engine::Sequence::create(LwFadeInOutMoveScale::create(2.5f, Vec2(0.f, 300.f), 2.f),
                                     engine::RemoveSelf::create(true)));
    }

    music->PlayBackGroundMusic(0);

    listener_ = dialog_parts::blockTouches(this);
    // Back does what the back button does, once the breakdown has been shown and it is there.
    back_step::set(this, "result screen", [this] { back_step::press(backButton_); });
    return true;
}

// The ad shown here is taken down in onExit, so the two calls must stay paired. The breakdown
// starts on entering, not in init.
void CMainGameScoreLayer::onEnter() {
    Layer::onEnter();
    SysWrapper::ShowAd();
    showScore();
}

void CMainGameScoreLayer::onExit() {
    Layer::onExit();
    SysWrapper::HideAd();
}

// The steps run one after another: the window fades in for 1 second while still tiny, then bounces
// up to 1.2 in 1.5 seconds, and callback runs after about 2.5 seconds. The constants for title
// width and window half height assume that final 1.2, so they change together with it.
void CMainGameScoreLayer::showScore() {
    engine::Sprite* window = dialog_parts::addWindow(this, "scoreWindow");
    window->setScale(0.01f);
    window->setOpacity(0);
    window->runAction(
        engine::Sequence::create(engine::FadeIn::create(1.0f),
                                 engine::EaseBounceOut::create(engine::ScaleTo::create(1.5f, 1.2f)),
                                 engine::CallFunc::create([this] { callback(); })));
}

// Runs once the window has its full size. What it adds hangs on the layer, not on the window, so
// positions are screen points and the window's 1.2 scale does not touch them.
void CMainGameScoreLayer::callback() {
    const Size win = engine::Director::getInstance()->getWinSize();
    const ScoreLayout layout(win);
    const std::string font = Singleton<LanguageCfg>::instance()->getFontNameBorghs();

    if (engine::ui::Text* title =
            XpGameEffect::GetText(titleText(), font, 60, kTitleFill, kTitleOutline, 2)) {
        title->setName("scoreTitle");
        title->setPosition(layout.title);
        // A long title in a wide script (the Chinese loss line) is narrowed to stay inside.
        const float width = title->getContentSize().width;
        // The content size is the width before scaling, so the ratio is the scale itself: a title
        // 700 points wide gets 611.2 / 700, about 0.87, in both directions.
        if (width > kTitleMaxWidth) {
            title->setScale(kTitleMaxWidth / width);
        }
        addChild(title, kContentZ);
    }

    addStars(win);
    addGoldEarned(win);

    // A stream writes 1.3 as "1.3" and 1 as "1", where std::to_string would give "1.300000".
    std::ostringstream multiplier;
    multiplier << multiplier_;
    const std::string values[] = {std::to_string(levelScore_), std::to_string(bonus_),
                                  multiplier.str(), std::to_string(total_)};
    // Same order as values above: the loop pairs the two arrays by index.
    const char* captions[] = {"levelscore", "bonus", "multiplier", "total"};
    for (int row = 0; row < 4; ++row) {
        const float y = layout.rowY(win, row);
        // Rows start 0.3 seconds apart, as long as one fade lasts, so each begins when the one
        // before is done. The fourth starts at 0.9 and, being the last, brings the buttons at
        // about 1.2 seconds.
        addRow(captions[row], values[row], Vec2(layout.captionX, y), Vec2(layout.valueX, y),
               0.3f * row, row == 3);
    }
}

void CMainGameScoreLayer::addStars(Size win) {
    // On a 640-high screen the window's top edge would be at 618.2, so the limit of 588 wins; at
    // 768 high the edge, 682.2, is used.
    const float y = std::min(win.height * 0.5f + kWindowHalfHeight, win.height - kStarsFromTop);
    for (int i = 0; i < 3; ++i) {
        // Stars light from the left: with two, the left and middle ones are lit and the right one
        // is drawn unlit. A loss shows three unlit stars.
        const bool lit = i < getStars();
        engine::Sprite* star =
            engine::Sprite::create(lit ? "ui/result_star.png" : "ui/result_star_off.png");
        if (star == nullptr) {
            // A picture that fails to load costs its own star, not the others.
            continue;
        }
        star->setName(lit ? "resultStar" : "resultStarOff");
        // The middle one stands a little higher and larger, as on the level's picture.
        const float full = i == 1 ? 1.15f : 1.f;
        star->setPosition(win.width * 0.5f + kStarGap * static_cast<float>(i - 1),
                          y + (i == 1 ? 6.f : 0.f));
        // Starts almost at nothing so that ScaleTo has something to grow from; the stars pop up
        // 0.15 seconds apart, left to right.
        star->setScale(0.01f);
        addChild(star, kContentZ);
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.15f * static_cast<float>(i)),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, full)), nullptr));
    }
}

void CMainGameScoreLayer::addGoldEarned(Size win) {
    // The counterpart of the stars' limit: at 640 high the window's foot is at 21.8, so the plate
    // is raised to 28; at 768 it stands on the foot at 85.8.
    const float y = std::max(win.height * 0.5f - kWindowHalfHeight, kPlateFromBottom);
    engine::Sprite* plate = engine::Sprite::create("ui/result_gold.png");
    if (plate == nullptr) {
        return;
    }
    plate->setName("resultGoldPlate");
    plate->setPosition(win.width * 0.5f, y);
    plate->setOpacity(0);
    addChild(plate, kContentZ);
    plate->runAction(engine::FadeIn::create(0.3f));
    const Size size = plate->getContentSize();
    const float mid = size.height * 0.5f + 2.f;
    // "Gold earned", its figure and a coin, together in the plate's middle.
    engine::ui::Text* caption = XpGameEffect::GetText(
        lang("goldEarned"), Singleton<LanguageCfg>::instance()->getFontNameBorghs(), 26, kRowFill,
        kRowOutline, 2);
    engine::ui::Text* figure =
        XpGameEffect::GetText("+" + std::to_string(goldEarned_), LanguageCfg::getFontNameFigures(),
                              28, kTitleFill, kTitleOutline, 2);
    engine::Sprite* coin = engine::Sprite::create("effect/gold.png");
    if (caption == nullptr || figure == nullptr) {
        return;
    }
    caption->setName("resultGoldCaption");
    figure->setName("resultGold");
    constexpr float kGap = 10.f;
    // The content size ignores scale, so the 0.7 given to the coin below must be applied here as
    // well.
    const float coinWidth = coin != nullptr ? coin->getContentSize().width * 0.7f : 0.f;
    // Measures the whole group first so that it can be centred. With a caption of 120, a figure of
    // 50 and a coin 30 wide on a 300-point plate, the total is 120 + 10 + 50 + 6 + 21 = 207; the
    // caption starts at 46.5, the figure at 176.5 and the coin at 232.5, leaving 46.5 on the
    // right.
    const float total = caption->getContentSize().width + kGap + figure->getContentSize().width +
                        (coin != nullptr ? 6.f + coinWidth : 0.f);
    float x = (size.width - total) * 0.5f;
    // Anchored at the left edge, so x is where each part begins and grows by the width of the part
    // before it.
    caption->setAnchorPoint(Vec2(0.f, 0.5f));
    caption->setPosition(Vec2(x, mid));
    plate->addChild(caption);
    x += caption->getContentSize().width + kGap;
    figure->setAnchorPoint(Vec2(0.f, 0.5f));
    figure->setPosition(Vec2(x, mid));
    plate->addChild(figure);
    x += figure->getContentSize().width + 6.f;
    if (coin != nullptr) {
        coin->setScale(0.7f);
        coin->setAnchorPoint(Vec2(0.f, 0.5f));
        coin->setPosition(Vec2(x, mid));
        plate->addChild(coin);
    }
}

// The caption is anchored at its left end and the value at its right, so figures of different
// lengths line up on the right. The last row also has the task of bringing in the buttons, whether
// or not its figure could be made.
void CMainGameScoreLayer::addRow(const std::string& captionKey, const std::string& value,
                                 Vec2 captionAt, Vec2 valueAt, float delay, bool last) {
    const std::string font = Singleton<LanguageCfg>::instance()->getFontNameBorghs();

    engine::ui::Text* caption =
        XpGameEffect::GetText(lang(captionKey), font, 40, kRowFill, kRowOutline, 2);
    engine::ui::Text* figure = XpGameEffect::GetText(value, LanguageCfg::getFontNameFigures(), 40,
                                                     kRowFill, kRowOutline, 2);
    if (caption != nullptr) {
        caption->setName("caption_" + captionKey);
        caption->setAnchorPoint(Vec2(0.f, 0.5f));
        caption->setPosition(captionAt);
        caption->setOpacity(0);
        addChild(caption, kContentZ);
        caption->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                    engine::FadeIn::create(0.3f)));
    }
    if (figure == nullptr) {
        if (last) {
            showMenus(); // no figure to wait for; the way out must still appear
        }
        return;
    }
    figure->setName("value_" + captionKey);
    figure->setAnchorPoint(Vec2(1.f, 0.5f));
    figure->setPosition(valueAt);
    figure->setOpacity(0);
    addChild(figure, kContentZ);
    // The call sits at the end of this row's own sequence, so the buttons appear after the total
    // can be read.
    if (last) {
        figure->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.3f),
                                     engine::CallFunc::create([this] { showMenus(); })));
    } else {
        figure->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                   engine::FadeIn::create(0.3f)));
    }
}

// nextButton_ doubles as the mark that the buttons exist: a second call returns at once and adds
// no second set. The three stand 200 points apart, at x 280, 480 and 680 on a 960-wide screen,
// with next in the middle.
void CMainGameScoreLayer::showMenus() {
    if (nextButton_ != nullptr) {
        return;
    }
    const Size win = engine::Director::getInstance()->getWinSize();
    const float y = win.height * 0.5f - 180.f;

    nextButton_ = XpButton::create([this] { menuNext(); }, lang("next"), 32);
    nextButton_->setName("btn_next");
    nextButton_->setPosition(win.width * 0.5f, y);
    addChild(nextButton_, kContentZ);
    // The question menuNext asks again when tapped. While the answer is no, the button stays
    // visible but switched off.
    if (!Singleton<CUserData>::instance()->isUnlock(theme_, level_)) {
        nextButton_->setEnabled(false);
    }

    backButton_ = XpButton::create([this] { menuBack(); }, lang("back"), 32);
    backButton_->setName("btn_back");
    backButton_->setPosition(win.width * 0.5f + 200.f, y);
    addChild(backButton_, kContentZ);

    retryButton_ = XpButton::create([this] { menuRetry(); }, lang("retry"), 32);
    retryButton_->setName("btn_retry");
    retryButton_->setPosition(win.width * 0.5f - 200.f, y);
    addChild(retryButton_, kContentZ);
}

// With a null scene nothing changes and the buttons go on working. Otherwise leaving_ is set for
// good. Callers test the flag themselves, before calling, because their argument already builds
// the new scene by the time this function starts.
void CMainGameScoreLayer::leaveTo(engine::Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    leaving_ = true;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kLeaveFadeSeconds, scene));
}

void CMainGameScoreLayer::menuNext() {
    if (leaving_) {
        return; // a second tap during the fade starts no second scene
    }
    // Level 100 ends a theme. After theme 5 there is none to offer, so the welcome screen follows;
    // after theme 3 the theme screen opens with 4. toWelcome_ plays no part here.
    if (level_ == 100) {
        if (theme_ >= 5) {
            leaveTo(WelcomeLayer::scene());
        } else {
            leaveTo(ThemeSelectLayer::scene(std::min(theme_ + 1, 5)));
        }
        return;
    }
    if (Singleton<CUserData>::instance()->isUnlock(theme_, level_)) {
        // createScene takes the level first and the theme second, the reverse of isUnlock: after
        // theme 2, level 7 the call is createScene(8, 2, ...).
        leaveTo(CMainGameLayer::createScene(level_ + 1, theme_, toWelcome_));
    } else {
        leaveTo(GameSelectLayer::scene(theme_));
    }
}

void CMainGameScoreLayer::menuBack() {
    if (leaving_) {
        return; // a second tap during the fade starts no second scene
    }
    // toWelcome_ decides where back leads: to the welcome screen, or to the level list of this
    // theme.
    leaveTo(toWelcome_ ? WelcomeLayer::scene() : GameSelectLayer::scene(theme_));
}

void CMainGameScoreLayer::menuRetry() {
    if (leaving_) {
        return; // a second tap during the fade starts no second scene
    }
    // toWelcome_ is handed on so that the replay's result screen leads back to the same place as
    // this one.
    leaveTo(CMainGameLayer::createScene(level_, theme_, toWelcome_));
}
