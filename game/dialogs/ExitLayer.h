#pragma once

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
}

// The invisible top layer of every scene; it hears the back key.
class ExitLayer : public engine::Layer {
public:
    static ExitLayer* create();
    ~ExitLayer() override;

    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

protected:
    ExitLayer() = default;
};
