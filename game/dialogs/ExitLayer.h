#pragma once

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
}

class ModelLayer;

// The invisible top layer of every scene; it hears the back key.
class ExitLayer : public engine::Layer {
public:
    static ExitLayer* create();
    ~ExitLayer() override;

    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // Closes the open prompt, if any, and forgets it.
    void removeModelLayer();

    ModelLayer* getModelLayer() const { return modelLayer_; }

protected:
    ExitLayer() = default;

    ModelLayer* modelLayer_ = nullptr;
};
