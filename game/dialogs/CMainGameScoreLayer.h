#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class EventListenerTouchOneByOne;
class Scene;
class Sprite;
} // namespace engine

class CMainGameLayer;
class XpButton;

// The result screen over the table when a level ends. The constructor scores the level and
// saves a win; the layer then shows the breakdown row by row and offers next, back and retry,
// each of which replaces the scene.
class CMainGameScoreLayer : public engine::Layer {
public:
    // The bonus and stars of a result; a loss has neither.
    struct Outcome {
        bool won = false;
        int bonus = 0;
        int stars = 0;
    };
    static Outcome OutcomeFor(int cardsLeft);
    // (levelScore + bonus) times the multiplier, in single precision, truncated.
    static int Total(int levelScore, int bonus, float multiplier);

    // Scores the level and records a win in the profile, at once.
    CMainGameScoreLayer(int cardsLeft, int levelScore, float multiplier, int theme, int level,
                        bool toWelcome);
    ~CMainGameScoreLayer() override;
    // Constructs, initialises and autoreleases; null if initialisation fails.
    static CMainGameScoreLayer* create(int cardsLeft, int levelScore, float multiplier, int theme,
                                       int level, bool toWelcome);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // A new sprite of the cards-left picture (0 to 3), else null.
    static engine::Sprite* GetCardLeftSprite(int cardsLeft);

    void showScore();
    void callback();
    void showMenus();

    void menuNext();
    void menuBack();
    void menuRetry();

    // The table below; not owned. The result screen needs nothing of it once created.
    void setTable(CMainGameLayer* table) { table_ = table; }
    // The gold the level brought in, shown on the window's foot with the stars on its top.
    void setGoldEarned(int gold) { goldEarned_ = gold; }
    int getGoldEarned() const { return goldEarned_; }
    int getStars() const { return won_ ? stars_ : 0; }

    int getLevelScore() const { return levelScore_; }
    int getBonus() const { return bonus_; }
    int getCardsLeft() const { return cardsLeft_; }
    int getTotal() const { return total_; }
    bool isWon() const { return won_; }
    // The title's text, from the outcome.
    std::string titleText() const;

    XpButton* getNextButton() const { return nextButton_; }
    XpButton* getBackButton() const { return backButton_; }
    XpButton* getRetryButton() const { return retryButton_; }

protected:
    void addRow(const std::string& captionKey, const std::string& value, engine::Vec2 captionAt,
                engine::Vec2 valueAt, float delay, bool last);
    void leaveTo(engine::Scene* scene);
    void addStars(engine::Size win);
    void addGoldEarned(engine::Size win);

    int levelScore_ = 0;
    int bonus_ = 0;
    float multiplier_ = 1.f;
    int cardsLeft_ = 0;
    int total_ = 0;
    int theme_ = 0;
    int level_ = 1;
    bool toWelcome_ = false;
    int stars_ = 0;
    int goldEarned_ = 0;
    bool won_ = false;
    bool leaving_ = false;

    CMainGameLayer* table_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    XpButton* nextButton_ = nullptr;
    XpButton* backButton_ = nullptr;
    XpButton* retryButton_ = nullptr;
};
