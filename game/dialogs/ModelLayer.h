#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Touch;
} // namespace engine

// The frame of a small dialog panel: darkens the screen, takes every touch so nothing below
// reacts, and closes when the player taps outside the panel.
class ModelLayer : public engine::Layer {
public:
    static ModelLayer* create();
    ~ModelLayer() override;

    bool init() override;
    void onEnter() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // The one panel, placed at `position` in the frame's (the window's) coordinates.
    void addModelNode(engine::Node* node, const engine::Vec2& position);
    // The panel moves from `start` to `end`, pulling back slightly first.
    void addMoveInNode(engine::Node* node, const engine::Vec2& start, const engine::Vec2& end,
                       float duration);
    // The back key: the panel's "btn_cancel" if it has one, else as a tap outside the panel.
    void cancel();
    // Shows or hides the shade; touches are taken either way.
    void enableBk(bool show);
    // The panel's box from its size, scale, position and anchor; empty without a panel.
    engine::Rect getModelRect() const;

    engine::LayerColor* getShade() const { return bk_; }
    engine::Node* getModelNode() const { return content_; }

protected:
    ModelLayer() = default;
    // Closes with the button sound, through the back-key layer when it opened this frame.
    void closeAsOutside();

    engine::LayerColor* bk_ = nullptr;
    engine::Node* content_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
