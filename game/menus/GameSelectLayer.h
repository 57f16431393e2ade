#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// Level selection of one theme.
class GameSelectLayer : public engine::Layer {
public:
    static engine::Scene* scene(int theme);
    // The theme is known before the layer initialises.
    static GameSelectLayer* create(int theme);

    bool init() override;
    int getTheme() const { return m_theme; }

protected:
    GameSelectLayer() = default;

    int m_theme = 0;
};
