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
    PpButton* getLeftArrow() const { return m_leftArrow; }
    PpButton* getRightArrow() const { return m_rightArrow; }

protected:
    ThemeSelectLayer() = default;
    void updateArrows();

    PpButton* m_leftArrow = nullptr;
    PpButton* m_rightArrow = nullptr;
    engine::ui::PageView* m_pageView = nullptr;
};
