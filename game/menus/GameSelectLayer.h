#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class Scene;
}

// Level selection of one theme: a scrolling grid of 100 tiles that reopens where it was left.
class GameSelectLayer : public engine::Layer {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 25;
    static constexpr float kInnerHeight = 3280.f;

    static engine::Scene* scene(int theme);
    // The theme is known before the layer initialises.
    static GameSelectLayer* create(int theme);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void menuStart(int level);
    void menuBack();
    void scrollViewEvent(engine::Ref* sender, engine::ui::ScrollView::EventType type);

    int getTheme() const { return theme_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }
    // The scroll position in per-mille, 0 at the top of the grid and 1000 at the bottom.
    int scrollPerMille() const;

protected:
    GameSelectLayer() = default;

    int theme_ = 0;
    engine::ui::ScrollView* scrollView_ = nullptr;
};
