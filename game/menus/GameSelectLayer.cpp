/*
 * Shows the levels of one theme as a scrolling grid of tiles and opens the table for the one
 * chosen. create stores the theme before init runs, because init already reads that theme's stars,
 * scores and locks from CUserData. onExit saves the scroll position per theme and onEnter restores
 * it, so the list reopens where it was left. A tap on a tile ends in menuStart and the back button
 * in menuBack, and both replace the whole scene.
 */
#include "menus/GameSelectLayer.h"

#include "app/ScreenContent.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/LanguageCfg.h"
#include "dialogs/BackStep.h"
#include "dialogs/ExitLayer.h"
#include "dialogs/HowToPlayLayer.h"
#include "menus/LevelButton.h"
#include "menus/ThemeSelectLayer.h"
#include "menus/WelcomeLayer.h"
#include "menus/XpButton.h"
#include "table/CMainGameLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

using engine::Director;
using engine::Vec2;
using engine::ui::ScrollView;

engine::Scene* GameSelectLayer::scene(int theme) {
    engine::Scene* scene = engine::Scene::create();
    if (GameSelectLayer* layer = GameSelectLayer::create(theme)) {
        scene->addChild(layer);
    }
    scene->addChild(ExitLayer::create());
    return scene;
}

GameSelectLayer* GameSelectLayer::create(int theme) {
    return engine::finishCreate(new (std::nothrow) GameSelectLayer(),
                                [theme](GameSelectLayer* layer) {
                                    layer->theme_ = theme;
                                    return layer->init();
                                });
}

bool GameSelectLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size size = Director::getInstance()->getWinSize();
    const float w = size.width;
    const float h = size.height;
    CUserData* user = Singleton<CUserData>::instance();

    if (engine::Sprite* background = engine::Sprite::create("theme/selectBg.png")) {
        // Scaled by width alone: 1 on a 1024-wide screen, about 1.11 on a 1136-wide one.
        background->setScale(w / 1024.f);
        background->setPosition(w / 2.f, h / 2.f);
        addChild(background);
    }

    scrollView_ = ScrollView::create();
    if (scrollView_ == nullptr) {
        return false;
    }
    // The lowest 100 units stay outside the scrolling area, leaving room for the back button
    // centred at height 50.
    scrollView_->setContentSize(engine::Size(w, h - 100.f));
    scrollView_->setAnchorPoint(Vec2(0.f, 0.f));
    scrollView_->setPosition(Vec2(0.f, 100.f));
    scrollView_->setDirection(ScrollView::Direction::VERTICAL);
    scrollView_->setBounceEnabled(true);
    scrollView_->setScrollBarWidth(4.f);
    scrollView_->setScrollBarPositionFromCorner(Vec2(2.f, 2.f));
    scrollView_->setScrollBarColor(engine::Color3B(255, 255, 255));
    scrollView_->addEventListener(
        [this](engine::Ref* sender, ScrollView::EventType type) { scrollViewEvent(sender, type); });
    addChild(scrollView_);

    engine::ui::Layout* grid = engine::ui::Layout::create();
    grid->setContentSize(engine::Size(w, kInnerHeight));
    scrollView_->addChild(grid);
    scrollView_->setInnerContainerSize(engine::Size(w, kInnerHeight));

    // On a 960-wide screen a column is 200 wide, so four take 800 and leave 80 at each side, with
    // the first tile centred at 80 + 100 = 180.
    const float column = w * 200.f / 960.f;
    const bool small = std::fabs(h - 640.f) < 0.0001f;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kColumns; ++k) {
            // CUserData counts levels from 0 and the player from 1, so i goes to the look-ups and
            // i + 1 to the tile and to menuStart.
            const int i = kColumns * r + k;
            LevelButton* tile =
                LevelButton::create([this, i] { menuStart(i + 1); }, i + 1,
                                    user->GetStars(theme_, i), user->GetScore(theme_, i), theme_);
            if (tile == nullptr) {
                continue;
            }
            // Heights count from the bottom of the grid: the first row is at 3195 and the 25th at
            // 3195 - 130 * 24 = 75, just inside kInnerHeight. A change of row count or spacing has
            // to change that height too.
            tile->setPosition((w - kColumns * column) / 2.f + column * (k + 0.5f),
                              3250.f - 55.f - 130.f * r);
            if (small) {
                tile->setScale(0.8f);
            }
            if (!user->isUnlock(theme_, i)) {
                tile->setEnabled(false);
            }
            grid->addChild(tile);
        }
    }

    // The keyboard starts on the last open level of the theme: the one to play next.
    if (engine::ui::FocusScope* scope = engine::ui::FocusScope::attachTo(this)) {
        // Tiles are added in level order, so the last one whose button takes touches is the
        // highest open level. LevelButton::setEnabled switches those touches off for locked tiles;
        // with none open the result is null.
        scope->setPreference([grid]() -> engine::Node* {
            LevelButton* last = nullptr;
            for (engine::Node* child : grid->getChildren()) {
                if (auto* tile = dynamic_cast<LevelButton*>(child);
                    tile != nullptr && tile->getTileButton()->isTouchEnabled()) {
                    last = tile;
                }
            }
            return last != nullptr ? last->getTileButton() : nullptr;
        });
    }

    if (XpButton* back = XpButton::create(
            [this] { menuBack(); },
            Singleton<LanguageCfg>::instance()->getLocalizationString("back"), 32)) {
        back->setName("btn_back");
        back->setPosition(w / 2.f, 50.f);
        addChild(back);
        back_step::set(this, "level list", [back] { back_step::press(back); });
    }

    WelcomeLayer::offerRate(this);
    return true;
}

void GameSelectLayer::onEnter() {
    Layer::onEnter();
    // The stored value is in per mille and the scroll view wants percent, so 250 becomes 25. A
    // negative value opens the list at the top.
    const float stored = Singleton<CUserData>::instance()->getSelectPos(theme_);
    scrollView_->jumpToPercentVertical(stored < 0.f ? 0.f : stored / 1000.f * 100.f);
}

int GameSelectLayer::scrollPerMille() const {
    const float inner = scrollView_->getInnerContainerSize().height;
    const float view = scrollView_->getContentSize().height;
    const float range = inner - view;
    // When the whole grid fits in the view there is nothing to scroll, and the division below
    // would be by zero or turn the sign around.
    if (range <= 0.f) {
        return 0;
    }
    // The inner container sits at -range when the top shows and at 0 when the bottom does. With a
    // range of 2740, a y of -1370 gives (2740 - 1370) * 1000 / 2740 = 500.
    const float y = scrollView_->getInnerContainerPosition().y;
    // Left mid-bounce, past an end: keep the end.
    return std::clamp(int((range + y) * 1000.f / range), 0, 1000);
}

void GameSelectLayer::onExit() {
    Layer::onExit();
    Singleton<CUserData>::instance()->setSelectPos(theme_, float(scrollPerMille()));
}

void GameSelectLayer::menuStart(int level) {
    // Level and theme are copied into the handler, so it does not depend on this layer when it
    // runs.
    ScreenContent::whenTableHere(this, theme_, [level, theme = theme_] {
        Director::getInstance()->replaceScene(
            engine::TransitionFade::create(0.5f, HowToPlayLayer::tableScene(level, theme, false)));
    });
}

void GameSelectLayer::menuBack() {
    Director::getInstance()->replaceScene(
        engine::TransitionCrossFade::create(0.8f, ThemeSelectLayer::scene(theme_)));
}

void GameSelectLayer::scrollViewEvent(engine::Ref*, ScrollView::EventType type) {
    if (type != ScrollView::EventType::SCROLLING && type != ScrollView::EventType::BOUNCE_TOP &&
        type != ScrollView::EventType::BOUNCE_BOTTOM) {
        return;
    }
    const Vec2 position = scrollView_->getInnerContainerPosition();
    engine::log("%f, %f", position.x, position.y);
}
