#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first screen: the background alone, then the welcome screen half a second later, once
// the title's content is here. Under a loading screen the platform keeps over the game (the
// browser's page) it draws nothing and the welcome screen follows at once.
class CLoading : public engine::Layer {
public:
    static constexpr float kDelay = 0.5f;
    // When the welcome screen's large pictures are decoded, well inside the wait.
    static constexpr float kPreloadDelay = 0.05f;

    static engine::Scene* scene();
    static CLoading* create();

    bool init() override;
    void onEnter() override;
    // Makes the profile and the music manager (which load the saved profile and the sounds),
    // then shows the welcome screen at once.
    void loadRes(float dt);
    // Decodes the welcome screen's background and logo while the player looks at this screen,
    // so its first frame does not wait for them.
    void preloadWelcome(float dt);

protected:
    CLoading() = default;
};
