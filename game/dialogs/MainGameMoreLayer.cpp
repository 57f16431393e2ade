#include "dialogs/MainGameMoreLayer.h"

#include "app/AdmobListener.h"
#include "app/SysWrapper.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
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

std::string lang(const std::string& key) {
    return Singleton<LanguageCfg>::instance()->getLocalizationString(key);
}
} // namespace

MainGameMoreLayer* MainGameMoreLayer::create(CMainGameLayer* table, int cardsOnTable) {
    return engine::finishCreate(new (std::nothrow) MainGameMoreLayer(),
                                [table, cardsOnTable](MainGameMoreLayer* layer) {
                                    layer->m_table = table;
                                    layer->m_cardsOnTable = cardsOnTable;
                                    return layer->init();
                                });
}

MainGameMoreLayer::~MainGameMoreLayer() = default;

bool MainGameMoreLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    dialog_parts::addShade(this, 150);
    m_window = dialog_parts::addWindow(this, "moreWindow");

    const float cx = kWindowWidth * 0.5f;
    const float cy = kWindowHeight * 0.5f;
    LanguageCfg* language = Singleton<LanguageCfg>::instance();

    if (engine::LayerColor* panel =
            engine::LayerColor::create(Color4B(83, 83, 83, 100), 400.f, 120.f)) {
        panel->setPosition(cx - 200.f, cy - 60.f);
        m_window->addChild(panel);
    }
    if (engine::ui::Text* title = XpGameEffect::GetText(
            std::to_string(m_cardsOnTable) + " " + lang("cardleft"), language->getFontNameBorghs(),
            60, Color4B(255, 198, 0, 255), Color4B(51, 51, 153, 255), 2)) {
        title->setName("moreTitle");
        title->setPosition(cx, cy + 120.f);
        m_window->addChild(title);
    }
    if (engine::Sprite* tag = engine::Sprite::create("ui/more_tag.png")) {
        tag->setPosition(cx - 120.f, cy);
        m_window->addChild(tag);
    }
    if (engine::ui::Text* plus =
            XpGameEffect::GetText("+5", language->getFontNameFitzgerald(), 30,
                                  Color4B(255, 255, 255, 255), Color4B(116, 16, 18, 255), 2)) {
        // On the tag's red band, whose middle is 26 points below the tag's.
        plus->setName("moreCount");
        plus->setPosition(cx - 120.f, cy - 24.f);
        m_window->addChild(plus);
    }
    if (engine::Sprite* gold = engine::Sprite::create("effect/gold.png")) {
        gold->setPosition(cx + 50.f, cy);
        m_window->addChild(gold);
    }
    if (engine::Label* price = engine::Label::createWithTTF("x50", "fonts/Borghs_Normal.ttf", 40)) {
        price->setName("morePrice");
        price->setAnchorPoint(Vec2(0.f, 0.5f));
        price->setPosition(cx + 70.f, cy);
        m_window->addChild(price);
    }
    // With the video button between them, yes and no stand a little further out to leave it
    // room.
    const bool video = engine::AdNetwork::get()->isAvailable("video");
    const float side = video ? kButtonSideWithVideo : 140.f;
    m_yesButton = XpButton::create([this] { menuContinue(); }, lang("yes"), 32);
    m_yesButton->setName("btn_yes");
    m_yesButton->setPosition(cx + side, cy - 140.f);
    m_window->addChild(m_yesButton);
    m_noButton = XpButton::create([this] { menuExit(); }, lang("no"), 32);
    m_noButton->setName("btn_no");
    m_noButton->setPosition(cx - side, cy - 140.f);
    m_window->addChild(m_noButton);
    m_videoButton = PpButton::create([this] { menuVideo(); }, "ui/video.png");
    m_videoButton->setName("btn_video");
    m_videoButton->setPosition(cx, cy - 140.f);
    m_videoButton->setVisible(video);
    m_window->addChild(m_videoButton);

    dialog_parts::popIn(m_window, [this] { callback(); });
    m_listener = dialog_parts::blockTouches(
        this, [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); });
    return true;
}

void MainGameMoreLayer::onEnter() {
    Layer::onEnter();
    Singleton<AdmobListener>::instance()->setRewardCallback(
        [this](const std::string& text) { rewardCallback(text); });
}

void MainGameMoreLayer::onExit() {
    Layer::onExit();
    // A reward that arrives after the offer has gone must reach nobody.
    Singleton<AdmobListener>::instance()->setRewardCallback({});
}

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
    if (m_closed) {
        return;
    }
    CUserData* user = Singleton<CUserData>::instance();
    if (user->GetGolds() < kPrice) {
        openShop();
    } else {
        user->AddGold(-kPrice);
        if (m_table != nullptr) {
            m_table->flyCard();
        }
    }
    close();
}

void MainGameMoreLayer::openShop() {
    if (CShopLayer* shop = CShopLayer::create(); shop != nullptr && getParent() != nullptr) {
        getParent()->addChild(shop, 1000);
    }
}

void MainGameMoreLayer::menuExit() {
    if (m_closed) {
        return;
    }
    if (m_table != nullptr) {
        m_table->showGameScore();
    }
    close();
}

void MainGameMoreLayer::menuVideo() {
    SysWrapper::ShowVideoAd();
}

void MainGameMoreLayer::rewardCallback(const std::string&) {
    if (m_closed) {
        return;
    }
    if (m_table != nullptr) {
        m_table->flyCard();
    }
    close();
}

void MainGameMoreLayer::close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    // Often still inside one of this layer's own handlers: let it go at the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}
