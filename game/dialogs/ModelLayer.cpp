/*
 * Puts a shade over the screen and a touch listener over the scene, then waits for a tap or the
 * back key to dismiss the one panel it holds. A finished touch is tested against the panel's
 * current box, and one outside it ends in the same closing step that the back key falls back on.
 * Both routes do nothing until a panel has been added, so the owner creates the frame first and
 * then hands it a panel.
 */
#include "dialogs/ModelLayer.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "dialogs/BackStep.h"
#include "dialogs/DialogParts.h"
#include "dialogs/ExitLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Widget.h"

using engine::Rect;
using engine::Vec2;

ModelLayer* ModelLayer::create() {
    return engine::finishCreate(new (std::nothrow) ModelLayer(),
                                [](ModelLayer* layer) { return layer->init(); });
}

ModelLayer::~ModelLayer() = default;

bool ModelLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    bk_ = dialog_parts::addShade(this, 150);
    back_step::set(this, "prompt", [this] { cancel(); });
    return bk_ != nullptr;
}

void ModelLayer::onEnter() {
    Layer::onEnter();
    if (listener_ != nullptr && listener_->isRegistered()) {
        return; // back on stage after a removal without clean-up: still listening
    }
    listener_.reset();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->setSwallowTouches(true);
    // Scene-graph priority ties the listener to this node's place in the drawing order, so the
    // frame is offered a touch before the nodes drawn beneath it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    listener_ = listener;
}

bool ModelLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("ModelLayer::onTouchesBegan");
    // Claiming every touch is what makes the swallowing work and lets the end of the touch arrive
    // here; with false, the touch would pass on to the nodes below.
    return true;
}

void ModelLayer::onTouchMoved(engine::Touch*, engine::Event*) {
    engine::log("ModelLayer::onTouchesMoved");
}

void ModelLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::log("ModelLayer::onTouchesEnded");
    if (content_ == nullptr) {
        return;
    }
    // The panel's position is in this layer's coordinates, so the touch has to be brought into the
    // same space before the two are compared.
    const Vec2 location = convertTouchToNodeSpace(touch);
    if (getModelRect().containsPoint(location)) {
        return;
    }
    closeAsOutside();
}

void ModelLayer::cancel() {
    if (content_ == nullptr) {
        return; // a frame without a panel never closes by itself
    }
    // The panel's own cancel (the exit prompt's Stay), else what a tap beside the panel does.
    auto* button =
        dynamic_cast<engine::ui::Widget*>(engine::ui::findChildByName(content_, "btn_cancel"));
    if (!back_step::press(button)) {
        closeAsOutside();
    }
}

void ModelLayer::closeAsOutside() {
    Singleton<MusicManager>::instance()->PlayButton();
    auto* exitLayer = dynamic_cast<ExitLayer*>(getParent());
    // The parent must also hold this very frame as its current one; otherwise the frame removes
    // itself.
    if (exitLayer != nullptr && exitLayer->getModelLayer() == this) {
        exitLayer->removeModelLayer();
    } else {
        // Still inside this frame's own touch handler: let it go at the end of the frame.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ModelLayer::addModelNode(engine::Node* node, const Vec2& position) {
    if (node == nullptr) {
        return;
    }
    content_ = node;
    node->setPosition(position);
    addChild(node);
}

void ModelLayer::addMoveInNode(engine::Node* node, const Vec2& start, const Vec2& end,
                               float duration) {
    if (node == nullptr) {
        return;
    }
    // Set before the move starts, so a tap during the slide is tested against where the panel is
    // at that moment, not where it will stop.
    content_ = node;
    node->setPosition(start);
    addChild(node);
    node->runAction(engine::EaseBackIn::create(engine::MoveTo::create(duration, end)));
}

void ModelLayer::enableBk(bool show) {
    if (bk_ != nullptr) {
        bk_->setVisible(show);
    }
}

// The anchor shifts the box's corner from the position: a 400 by 300 panel at scale 0.5, anchored
// at its centre on (480, 320), gives a 200 by 150 box from (380, 245).
Rect ModelLayer::getModelRect() const {
    if (content_ == nullptr) {
        return Rect(0.f, 0.f, 0.f, 0.f);
    }
    const engine::Size size = content_->getContentSize();
    const float width = size.width * content_->getScaleX();
    const float height = size.height * content_->getScaleY();
    const Vec2 position = content_->getPosition();
    const Vec2 anchor = content_->getAnchorPoint();
    return Rect(position.x - width * anchor.x, position.y - height * anchor.y, width, height);
}
