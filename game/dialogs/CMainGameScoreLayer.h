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
    void setTable(CMainGameLayer* table) { m_table = table; }

    int getLevelScore() const { return m_levelScore; }
    int getBonus() const { return m_bonus; }
    int getCardsLeft() const { return m_cardsLeft; }
    int getTotal() const { return m_total; }
    bool isWon() const { return m_won; }
    // The title's text, from the outcome.
    std::string titleText() const;

    XpButton* getNextButton() const { return m_nextButton; }
    XpButton* getBackButton() const { return m_backButton; }
    XpButton* getRetryButton() const { return m_retryButton; }

protected:
    void addRow(const std::string& captionKey, const std::string& value, engine::Vec2 captionAt,
                engine::Vec2 valueAt, float delay, bool last);
    void leaveTo(engine::Scene* scene);

    int m_levelScore = 0;
    int m_bonus = 0;
    float m_multiplier = 1.f;
    int m_cardsLeft = 0;
    int m_total = 0;
    int m_theme = 0;
    int m_level = 1;
    bool m_toWelcome = false;
    int m_stars = 0;
    bool m_won = false;
    bool m_leaving = false;

    CMainGameLayer* m_table = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
    XpButton* m_nextButton = nullptr;
    XpButton* m_backButton = nullptr;
    XpButton* m_retryButton = nullptr;
};
