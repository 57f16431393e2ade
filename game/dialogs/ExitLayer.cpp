/*
 * Turns a release of the back key into one step back on the current scene, and owns the exit
 * prompt. The layer finds the scene's root by climbing parents, asks the focus scope in front to
 * go back, and logs when nothing answers. Opening and closing the prompt share `modelLayer_`,
 * which is set exactly while a prompt is up.
 */
#include "dialogs/ExitLayer.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "dialogs/ExitNode.h"
#include "dialogs/ModelLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"

using engine::Director;
using engine::Vec2;

ExitLayer* ExitLayer::create() {
    return engine::finishCreate(new (std::nothrow) ExitLayer(),
                                [](ExitLayer* layer) { return layer->init(); });
}

ExitLayer::~ExitLayer() = default;

bool ExitLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    // The rest of the keyboard (and the wheel and the hand cursor) for the whole scene.
    if (engine::ui::FocusNavigator* focus = engine::ui::FocusNavigator::create()) {
        // The navigator is optional: without it the layer still hears the back key.
        addChild(focus);
    }
    return true;
}

// Climbs from `node` to its root, then looks through the root's direct children and returns the
// first match. A layer nested deeper is not found, so a scene has to add its ExitLayer directly.
ExitLayer* ExitLayer::of(engine::Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    while (node->getParent() != nullptr) {
        node = node->getParent();
    }
    for (engine::Node* child : node->getChildren()) {
        if (auto* layer = dynamic_cast<ExitLayer*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

void ExitLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK) {
        return;
    }
    Director* director = Director::getInstance();
    // While scenes change both may hear the key; neither is the player's screen yet.
    if (!isRunning() || director->isSceneTransitionRunning() || director->isEnding()) {
        return;
    }
    engine::Node* root = this;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    engine::ui::FocusScope* front = engine::ui::FocusScope::front(root);
    // goBack runs only when there is a front scope; false from it means the key changed nothing.
    if (front == nullptr || !front->goBack()) {
        engine::log("ExitLayer::onKeyReleased nothing to go back from here");
    }
}

void ExitLayer::openExitPrompt() {
    if (modelLayer_ != nullptr) {
        return;
    }
    Singleton<MusicManager>::instance()->PlayButton();
    ExitNode* panel = ExitNode::create();
    // The frame is made only once the panel exists, so one null check below covers both failures.
    ModelLayer* frame = panel != nullptr ? ModelLayer::create() : nullptr;
    if (frame == nullptr) {
        engine::log("ExitLayer::openExitPrompt no exit prompt to show");
        return;
    }
    const engine::Size size = Director::getInstance()->getWinSize();
    // The panel starts above the screen and drops to its middle: at a height of 768 it goes from
    // 1152 to 384.
    frame->addModelNode(panel, Vec2(size.width * 0.5f, size.height * 1.5f));
    panel->runAction(engine::EaseBounceOut::create(
        engine::MoveTo::create(1.2f, Vec2(size.width * 0.5f, size.height * 0.5f))));
    addChild(frame);
    // Set last, so a failed attempt leaves it null and the next call can try again.
    modelLayer_ = frame;
}

void ExitLayer::removeModelLayer() {
    if (modelLayer_ == nullptr) {
        return;
    }
    ModelLayer* frame = modelLayer_;
    // Forgotten before the removal, so a call made while the frame is being taken down returns at
    // once.
    modelLayer_ = nullptr;
    // Called from the frame's own handlers; it goes at the end of the frame.
    frame->retain();
    // Balances the retain above: that extra reference keeps the frame alive past removeChild,
    // until the autorelease pool lets it go.
    frame->autorelease();
    removeChild(frame, true);
}
