#include "menus/GameSelectLayer.h"

#include "dialogs/ExitLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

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
                                    layer->m_theme = theme;
                                    return layer->init();
                                });
}

bool GameSelectLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("theme/selectBg.png");
    background->setScale(size.width / 1024.f);
    background->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(background);
    return true;
}
