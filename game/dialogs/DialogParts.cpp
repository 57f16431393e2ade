/*
 * Builds the common pieces of the in-game dialogs. A dialog passes itself in as `layer` and gets
 * back a shade, a touch listener or a window already tied to it; popIn then animates the window
 * and hands control back through a callback. Nothing is stored here, so the dialog keeps what it
 * needs later.
 */
#include "dialogs/DialogParts.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusScope.h"

namespace dialog_parts {

// `opacity` runs from 0, clear, to 255, solid black; 150 covers about 59%.
engine::LayerColor* addShade(engine::Node* layer, uint8_t opacity) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* shade =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, opacity), win.width, win.height);
    if (shade != nullptr) {
        layer->addChild(shade);
    }
    return shade;
}

engine::RefPtr<engine::EventListenerTouchOneByOne>
blockTouches(engine::Node* layer, std::function<void(engine::Touch*, engine::Event*)> onEnded) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Claiming the touch at its start is what lets `onTouchEnded` hear the lift and the swallowing
    // below take effect.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    if (onEnded) {
        listener->onTouchEnded = std::move(onEnded);
    }
    listener->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, layer);
    engine::ui::FocusScope::attachTo(layer); // nor can the keyboard reach the table
    return listener;
}

engine::Sprite* addWindow(engine::Node* layer, const std::string& name) {
    engine::Sprite* window = engine::Sprite::create(kWindowImage);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    window->setName(name);
    window->setPosition(win.width * 0.5f, win.height * 0.5f);
    layer->addChild(window);
    return window;
}

void popIn(engine::Node* window, std::function<void()> then, float scale) {
    window->setScale(0.01f);
    // One sequence on `window`: `then` waits for the full second of scaling, so a dialog can build
    // its contents there.
    window->runAction(engine::Sequence::create(
        engine::EaseBounceOut::create(engine::ScaleTo::create(1.0f, scale)),
        engine::CallFunc::create(std::move(then))));
}

} // namespace dialog_parts
