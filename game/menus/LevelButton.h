#pragma once

#include "engine/ui/Widget.h"

#include <functional>

namespace engine {
class Sprite;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

// One level's tile on the level grid: its number, stars and best score. Locked tiles show the
// lock plate without a number and ignore touches.
class LevelButton : public engine::ui::Widget {
public:
    using Callback = std::function<void()>;

    static LevelButton* create(Callback callback, int level, int stars, int score, int theme);
    ~LevelButton() override;

    void setEnabled(bool enabled) override;

    int getLevel() const { return m_level; }
    int getTheme() const { return m_theme; }
    engine::ui::Button* getTileButton() const { return m_button; }
    engine::ui::Text* getLevelLabel() const { return m_levelLabel; }
    engine::ui::Text* getScoreLabel() const { return m_scoreLabel; }
    engine::Sprite* getStarSprite() const { return m_starSprite; }

protected:
    LevelButton() = default;
    bool initTile(Callback callback, int level, int stars, int score, int theme);
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    Callback m_callback;
    engine::ui::Button* m_button = nullptr;
    engine::ui::Text* m_levelLabel = nullptr;
    int m_stars = 0;
    int m_score = 0;
    int m_level = 1;
    int m_theme = 0;
    engine::ui::Text* m_scoreLabel = nullptr;
    engine::Sprite* m_starSprite = nullptr;
};
