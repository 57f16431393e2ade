/*
 * Opens the pause, offer and result dialogs over the table at kDialogZ, handing over what each
 * needs of the level's state; a dialog whose create returns null is not added.
 */
#include "table/CMainGameLayer.h"

#include "dialogs/CMainGameScoreLayer.h"
#include "dialogs/MainGameMoreLayer.h"
#include "dialogs/MainGamePauseLayer.h"
#include "effects/XpBonusSprite.h"
#include "effects/XpScoreSprite.h"

#include "engine/base/Log.h"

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
    MainGameMoreLayer* more = MainGameMoreLayer::create(this, static_cast<int>(tableCards.size()));
    if (more == nullptr) {
        return;
    }
    addChild(more, kDialogZ);
}

void CMainGameLayer::openResultScreen(int cardsLeft) {
    CMainGameScoreLayer* result = CMainGameScoreLayer::create(
        cardsLeft, scoreSprite->GetScore(), bonusSprite->GetBonus(), theme, level, toWelcome);
    if (result == nullptr) {
        engine::log("CMainGameLayer::showGameScore no result screen");
        return;
    }
    result->setTable(this);
    // A coin still in flight is already in goldEarned, though addGoldCallback pays it into the
    // profile only when it lands.
    result->setGoldEarned(goldEarned);
    addChild(result, kDialogZ);
}
