/*
 * Covers the running scene with a spinner and a listener that takes every touch. Show and Remove
 * keep no pointer between them: each asks the director for the running scene, and the tag is the
 * only link to the shield. A shield therefore belongs to the scene it was added to, and Remove
 * looks only in the scene running at that moment.
 */
#include "menus/ShieldLayer.h"

#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionRotate.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusScope.h"

using engine::Director;

ShieldLayer* ShieldLayer::create() {
    return engine::finishCreate(new (std::nothrow) ShieldLayer(),
                                [](ShieldLayer* layer) { return layer->init(); });
}

bool ShieldLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size size = Director::getInstance()->getWinSize();
    // The picture is optional: without it the shield still blocks touches.
    if (engine::Sprite* spinner = engine::Sprite::create("effect/loading.png")) {
        spinner->setName("spinner");
        spinner->setPosition(size.width / 2.f, size.height / 2.f);
        // One full turn a second, repeated until the shield goes.
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 360.f)));
        addChild(spinner);
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    engine::ui::FocusScope::attachTo(this); // nothing to focus while the store is busy
    return true;
}

void ShieldLayer::Show() {
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    // With no running scene nothing is created, so no shield is left without a parent.
    ShieldLayer* shield = scene != nullptr ? create() : nullptr;
    if (shield != nullptr) {
        scene->addChild(shield, kZOrder, kTag);
    }
}

void ShieldLayer::Remove() {
    if (engine::Scene* scene = Director::getInstance()->getRunningScene()) {
        scene->removeChildByTag(kTag, true);
    }
}
