#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The title screen.
class WelcomeLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    static WelcomeLayer* create();

    bool init() override;

protected:
    WelcomeLayer() = default;
};
