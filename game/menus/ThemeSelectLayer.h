#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/PageView.h"

namespace engine {
class Scene;
}

class PpButton;

// Chapter selection: one page per theme, locked themes shown with a padlock. The page it is
// left on becomes the profile's current theme.
class ThemeSelectLayer : public engine::Layer {
public:
    static constexpr int kThemes = 6;
    static constexpr int kLastPage = 5;

    static engine::Scene* scene(int page);
    static ThemeSelectLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void menuTouch(int theme);
    void menuLeftCallback();
    void menuRightCallback();
    void menuBack();
    void pageViewEvent(engine::Ref* sender, engine::ui::PageView::EventType type);

    void setCurrentPage(int page);
    int getCurrentPage() const;
    PpButton* getLeftArrow() const { return leftArrow_; }
    PpButton* getRightArrow() const { return rightArrow_; }

protected:
    ThemeSelectLayer() = default;
    void updateArrows();

    PpButton* leftArrow_ = nullptr;
    PpButton* rightArrow_ = nullptr;
    engine::ui::PageView* pageView_ = nullptr;
};
