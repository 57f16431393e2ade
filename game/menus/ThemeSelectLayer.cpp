#include "menus/ThemeSelectLayer.h"

#include "dialogs/ExitLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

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
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("theme/selectBg.png");
    background->setScale(size.width / 1024.f);
    background->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(background);
    return true;
}
