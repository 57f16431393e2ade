#include "app/CLoading.h"

#include "app/ScreenContent.h"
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

using engine::Director;

engine::Scene* CLoading::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer can't be made, the caller still gets a scene, just an empty one.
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
    if (engine::platformCoversLoadingScreen()) {
        return true;
    }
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
    // The title's content may still be on its way (the browser fetches it beside the code).
    ScreenContent::whenTitleHere(this, [this] {
        // Under the platform's own loading screen nobody sees this one: no reason to wait.
        const bool covered = engine::platformCoversLoadingScreen();
        scheduleOnce([this](float dt) { preloadWelcome(dt); }, covered ? 0.f : kPreloadDelay,
                     "CLoading::preload");
        scheduleOnce([this](float dt) { loadRes(dt); }, covered ? 0.f : kDelay,
                     "CLoading::loadRes");
    });
}

void CLoading::preloadWelcome(float) {
    for (const std::string& picture : WelcomeLayer::largePictures()) {
        engine::TextureCache::getInstance()->addImage(picture);
    }
}

void CLoading::loadRes(float) {
    // Called for the construction alone, so both objects exist before the welcome scene is built.
    Singleton<CUserData>::instance();
    Singleton<MusicManager>::instance();
    Director::getInstance()->replaceScene(WelcomeLayer::scene());
}
