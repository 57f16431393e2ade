#include "table/CMainGameLayer.h"

#include "common/Singleton.h"
#include "data/LanguageCfg.h"
#include "dialogs/MainGamePauseLayer.h"
#include "effects/XpBonusSprite.h"
#include "effects/XpScoreSprite.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

#include <cstdio>

// The dialogs over the table. Until the result screen and the offer exist, the level end shows
// its figures on a plain shade that blocks the table and the end button ends the level.

void CMainGameLayer::menuPause() {
    MainGamePauseLayer* pause = MainGamePauseLayer::create();
    if (pause == nullptr) {
        return;
    }
    pause->theme = theme;
    pause->level = level;
    pause->toWelcome = toWelcome;
    addChild(pause, kDialogZ);
}

void CMainGameLayer::menuSave() {
    engine::log("CMainGameLayer::menuSave");
    showGameScore();
}

void CMainGameLayer::openResultScreen(int cardsLeft) {
    engine::LayerColor* shade =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 80), m_winSize.width, m_winSize.height);
    char text[96];
    std::snprintf(text, sizeof text, "%d / %d / %.1f", cardsLeft, scoreSprite->GetScore(),
                  static_cast<double>(bonusSprite->GetBonus()));
    engine::Label* figures = engine::Label::createWithTTF(
        text, Singleton<LanguageCfg>::instance()->getFontNameBorghs(), 60);
    figures->setPosition(m_winSize.width / 2.f, m_winSize.height / 2.f);
    shade->addChild(figures);
    auto* block = engine::EventListenerTouchOneByOne::create();
    block->setSwallowTouches(true);
    block->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        block, shade);
    addChild(shade, kDialogZ);
}
