/*
 * Offers more cards when the deck is out and carries the answer back to the table. init lays
 * everything out inside the window, then pops it in; the buttons, a tap outside the central area,
 * the back key and the video reward each lead to an answer. Paying or earning the reward calls the
 * table's flyCard, declining calls showGameScore, and too little gold opens the shop. Those paths
 * end in close, and `closed_` lets only the first answer count. The reward callback is registered
 * only while the layer is on stage.
 */
#include "dialogs/MainGameMoreLayer.h"

#include "app/AdmobListener.h"
#include "app/SysWrapper.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/BackStep.h"
#include "dialogs/DialogParts.h"
#include "effects/XpGameEffect.h"
#include "menus/CShopLayer.h"
#include "menus/PpButton.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Text.h"

#include <new>

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {
// Yes and no with the video button between them: about 20 points clear of it on each side.
constexpr float kButtonSideWithVideo = 165.f;
// The first-time line stays within the window's inner panel.
constexpr float kTipMaxWidth = 560.f;

std::string lang(const std::string& key) {
    return Singleton<LanguageCfg>::instance()->getLocalizationString(key);
}
} // namespace

MainGameMoreLayer* MainGameMoreLayer::create(CMainGameLayer* table, int cardsOnTable) {
    return engine::finishCreate(new (std::nothrow) MainGameMoreLayer(),
                                [table, cardsOnTable](MainGameMoreLayer* layer) {
                                    // Both must be set before init, which writes the card count
                                    // into the title.
                                    layer->table_ = table;
                                    layer->cardsOnTable_ = cardsOnTable;
                                    return layer->init();
                                });
}

MainGameMoreLayer::~MainGameMoreLayer() = default;

bool MainGameMoreLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    dialog_parts::addShade(this, 150);
    window_ = dialog_parts::addWindow(this, "moreWindow");

    // Positions below are in the window's own space, so its middle is (322, 248.5) and not the
    // middle of the screen. As children of the window, these parts grow with it during the pop-in.
    const float cx = kWindowWidth * 0.5f;
    const float cy = kWindowHeight * 0.5f;
    LanguageCfg* language = Singleton<LanguageCfg>::instance();

    if (engine::LayerColor* panel =
            engine::LayerColor::create(Color4B(83, 83, 83, 100), 400.f, 120.f)) {
        // Placed by its lower left corner: half of 400 by 120 back from the middle centres it.
        panel->setPosition(cx - 200.f, cy - 60.f);
        window_->addChild(panel);
    }
    if (engine::ui::Text* title = XpGameEffect::GetText(
            std::to_string(cardsOnTable_) + " " + lang("cardleft"), language->getFontNameBorghs(),
            60, Color4B(255, 198, 0, 255), Color4B(51, 51, 153, 255), 2)) {
        title->setName("moreTitle");
        title->setPosition(cx, cy + 120.f);
        window_->addChild(title);
    }
    if (engine::Sprite* tag = engine::Sprite::create("ui/more_tag.png")) {
        tag->setPosition(cx - 120.f, cy);
        window_->addChild(tag);
    }
    if (engine::ui::Text* plus =
            XpGameEffect::GetText("+5", language->getFontNameFitzgerald(), 30,
                                  Color4B(255, 255, 255, 255), Color4B(116, 16, 18, 255), 2)) {
        // On the tag's red band, whose middle is 26 points below the tag's.
        plus->setName("moreCount");
        plus->setPosition(cx - 120.f, cy - 24.f);
        window_->addChild(plus);
    }
    if (engine::Sprite* gold = engine::Sprite::create("effect/gold.png")) {
        gold->setPosition(cx + 50.f, cy);
        window_->addChild(gold);
    }
    if (engine::Label* price = engine::Label::createWithTTF("x50", "fonts/Borghs_Normal.ttf", 40)) {
        price->setName("morePrice");
        // Anchored at its left edge, so the text starts just right of the coin however wide it
        // turns out.
        price->setAnchorPoint(Vec2(0.f, 0.5f));
        price->setPosition(cx + 70.f, cy);
        window_->addChild(price);
    }
    // With the video button between them, yes and no stand a little further out to leave it
    // room.
    const bool video = engine::AdNetwork::get()->isAvailable("video");
    // With a video, yes stands at x 487 and no at 157; without one they close in to 462 and 182.
    const float side = video ? kButtonSideWithVideo : 140.f;
    yesButton_ = XpButton::create([this] { menuContinue(); }, lang("yes"), 32);
    yesButton_->setName("btn_yes");
    yesButton_->setPosition(cx + side, cy - 140.f);
    window_->addChild(yesButton_);
    noButton_ = XpButton::create([this] { menuExit(); }, lang("no"), 32);
    noButton_->setName("btn_no");
    noButton_->setPosition(cx - side, cy - 140.f);
    window_->addChild(noButton_);
    videoButton_ = PpButton::create([this] { menuVideo(); }, "ui/video.png");
    videoButton_->setName("btn_video");
    videoButton_->setPosition(cx, cy - 140.f);
    // The button is created either way and only hidden, so getVideoButton returns it in both
    // cases. Availability is read once, here, and does not change an offer already open.
    videoButton_->setVisible(video);
    window_->addChild(videoButton_);
    // The first time, one line says what the offer is, between the price and the buttons.
    CUserData* user = Singleton<CUserData>::instance();
    if (!user->IsTipSeen(Tip::Offer)) {
        if (engine::ui::Text* tip = XpGameEffect::GetText(
                lang(tipTextKey(Tip::Offer)), language->getFontNameBorghs(), 22,
                Color4B(255, 254, 238, 255), Color4B(47, 44, 83, 255), 2)) {
            tip->setName("moreTip");
            tip->setPosition(cx, cy - 87.f);
            const float width = tip->getContentSize().width;
            if (width > kTipMaxWidth) {
                tip->setScale(kTipMaxWidth / width);
            }
            window_->addChild(tip);
            // Marked only after the line has been added; if the text could not be made, the next
            // offer tries again.
            user->SetTipSeen(Tip::Offer);
        }
    }

    dialog_parts::popIn(window_, [this] { callback(); });
    listener_ = dialog_parts::blockTouches(
        this, [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); });
    // Back declines, as no does.
    back_step::set(this, "out-of-cards offer", [this] { back_step::press(noButton_); });
    return true;
}

void MainGameMoreLayer::onEnter() {
    Layer::onEnter();
    // The handler holds a bare `this`, so it must not outlive the layer's time on stage; onExit
    // takes it back.
    Singleton<AdmobListener>::instance()->setRewardCallback(
        [this](const std::string& text) { rewardCallback(text); });
}

void MainGameMoreLayer::onExit() {
    Layer::onExit();
    // A reward that arrives after the offer has gone must reach nobody.
    Singleton<AdmobListener>::instance()->setRewardCallback({});
}

// Hears lifts that no button took. Those within the central 540 by 340 area, edges included, do
// nothing; the rest decline. On a 1024 by 768 screen that area runs from x 242 to 782 and from y
// 214 to 554.
void MainGameMoreLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 p = touch->getLocation();
    const Size win = engine::Director::getInstance()->getWinSize();
    const float cx = win.width * 0.5f;
    const float cy = win.height * 0.5f;
    if (p.x >= cx - kKeepHalfWidth && p.x <= cx + kKeepHalfWidth && p.y >= cy - kKeepHalfHeight &&
        p.y <= cy + kKeepHalfHeight) {
        return;
    }
    menuExit();
}

void MainGameMoreLayer::callback() {}

void MainGameMoreLayer::menuContinue() {
    if (closed_) {
        return;
    }
    CUserData* user = Singleton<CUserData>::instance();
    // Exactly 50 gold is enough and leaves 0; 49 leads to the shop with nothing taken.
    if (user->GetGolds() < kPrice) {
        openShop();
    } else {
        user->AddGold(-kPrice);
        if (table_ != nullptr) {
            table_->flyCard();
        }
    }
    close();
}

void MainGameMoreLayer::openShop() {
    if (CShopLayer* shop = CShopLayer::create(); shop != nullptr && getParent() != nullptr) {
        // Added to the parent and not to this layer, so the shop stays when the offer goes. It has
        // to happen before close, after which getParent would return null.
        getParent()->addChild(shop, 1000);
    }
}

void MainGameMoreLayer::menuExit() {
    if (closed_) {
        return;
    }
    if (table_ != nullptr) {
        // The score is shown while this layer is still in place; close follows.
        table_->showGameScore();
    }
    close();
}

void MainGameMoreLayer::menuVideo() {
    // Only starts the video. The offer stays open, and the cards come when rewardCallback runs, so
    // a video that earns no reward leaves the choice open.
    SysWrapper::ShowVideoAd();
}

// The text is not used: the call itself is the reward. No gold is taken on this path.
void MainGameMoreLayer::rewardCallback(const std::string&) {
    if (closed_) {
        return;
    }
    if (table_ != nullptr) {
        table_->flyCard();
    }
    close();
}

void MainGameMoreLayer::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // Often still inside one of this layer's own handlers: let it go at the end of the frame.
    retain();
    autorelease();
    // Leaving the scene also runs onExit, which drops the reward callback.
    removeFromParentAndCleanup(true);
}
