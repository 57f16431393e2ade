#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// Chapter selection, one page per theme.
class ThemeSelectLayer : public engine::Layer {
public:
    static constexpr int kThemes = 6;

    static engine::Scene* scene(int page);
    static ThemeSelectLayer* create();

    bool init() override;
    void setCurrentPage(int page) { m_page = page; }
    int getCurrentPage() const { return m_page; }

protected:
    ThemeSelectLayer() = default;

    int m_page = 0;
};
