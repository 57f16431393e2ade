#include "app/CLoading.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "menus/WelcomeLayer.h"

#include "engine/core/Director.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/LoadingScreen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>

using engine::Director;

engine::Scene* CLoading::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (CLoading* layer = CLoading::create()) {
        scene->addChild(layer);
    }
    return scene;
}

CLoading* CLoading::create() {
    return engine::finishCreate(new (std::nothrow) CLoading(),
                                [](CLoading* layer) { return layer->init(); });
}

bool CLoading::init() {
    if (!Layer::init()) {
        return false;
    }
    // A missing picture leaves the screen empty; the welcome screen still follows.
    const engine::Size size = Director::getInstance()->getWinSize();
    // The picture carries the title and the waiting line, so each language has its own.
    const bool chinese = engine::getCurrentLanguage() == engine::LanguageType::CHINESE;
    engine::Sprite* background =
        engine::Sprite::create(chinese ? "theme/bg_ch.png" : "theme/bg.png");
    if (background == nullptr) {
        return true;
    }
    background->setScale(size.height / 640.f);
    background->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(background);
    return true;
}

void CLoading::onEnter() {
    Layer::onEnter();
    scheduleOnce([this](float dt) { preloadWelcome(dt); }, kPreloadDelay, "CLoading::preload");
    // A loading screen the platform showed before counts towards the wait.
    const float wait = std::max(kPreloadDelay, kDelay - engine::loadingScreenShownSeconds());
    scheduleOnce([this](float dt) { loadRes(dt); }, wait, "CLoading::loadRes");
}

void CLoading::preloadWelcome(float) {
    for (const std::string& picture : WelcomeLayer::largePictures()) {
        engine::TextureCache::getInstance()->addImage(picture);
    }
}

void CLoading::loadRes(float) {
    Singleton<CUserData>::instance();
    Singleton<MusicManager>::instance();
    Director::getInstance()->replaceScene(WelcomeLayer::scene());
}
