#pragma once

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
}

class ModelLayer;

// The invisible top layer of every scene, and the one place that hears the back key. The key goes
// one step back: to the screen or dialog in front, which does what its own cancel, close or back
// button does (back_step). Only the title asks whether to leave, through this layer's prompt.
class ExitLayer : public engine::Layer {
public:
    static ExitLayer* create();
    ~ExitLayer() override;
    // The back-key layer of the scene `node` is on, if it has one.
    static ExitLayer* of(engine::Node* node);

    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // Drops the "Leave the game?" prompt in; nothing while one is open.
    void openExitPrompt();
    // Closes the open prompt, if any, and forgets it.
    void removeModelLayer();

    ModelLayer* getModelLayer() const { return modelLayer_; }

protected:
    ExitLayer() = default;

    ModelLayer* modelLayer_ = nullptr;
};
