#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first screen: the background alone, then the welcome screen half a second later.
class CLoading : public engine::Layer {
public:
    static constexpr float kDelay = 0.5f;

    static engine::Scene* scene();
    static CLoading* create();

    bool init() override;
    void onEnter() override;
    // Makes the profile and the music manager (which load the saved profile and the sounds),
    // then shows the welcome screen at once.
    void loadRes(float dt);

protected:
    CLoading() = default;
};
