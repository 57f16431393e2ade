#include "menus/WelcomeLayer.h"

#include "dialogs/ExitLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

engine::Scene* WelcomeLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (WelcomeLayer* layer = WelcomeLayer::create()) {
        scene->addChild(layer);
    }
    scene->addChild(ExitLayer::create());
    return scene;
}

WelcomeLayer* WelcomeLayer::create() {
    return engine::finishCreate(new (std::nothrow) WelcomeLayer(),
                                [](WelcomeLayer* layer) { return layer->init(); });
}

bool WelcomeLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("start/startbg.png");
    background->setScale(size.width / 1024.f);
    background->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(background);
    return true;
}
