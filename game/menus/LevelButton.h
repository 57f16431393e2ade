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

    int getLevel() const { return level_; }
    int getTheme() const { return theme_; }
    engine::ui::Button* getTileButton() const { return button_; }
    engine::ui::Text* getLevelLabel() const { return levelLabel_; }
    engine::ui::Text* getScoreLabel() const { return scoreLabel_; }
    engine::Sprite* getStarSprite() const { return starSprite_; }

protected:
    LevelButton() = default;
    bool initTile(Callback callback, int level, int stars, int score, int theme);
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    Callback callback_;
    engine::ui::Button* button_ = nullptr;
    engine::ui::Text* levelLabel_ = nullptr;
    int stars_ = 0;
    int score_ = 0;
    int level_ = 1;
    int theme_ = 0;
    engine::ui::Text* scoreLabel_ = nullptr;
    engine::Sprite* starSprite_ = nullptr;
};
