#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

#include <deque>
#include <list>
#include <set>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Scene;
class Sprite;
class Touch;
} // namespace engine

class CCardNode;
class CLevel;
class TableTips;
class XpBonusSprite;
class XpButton;
class XpGoldChestSprite;
class XpScoreSprite;

// One place of the sword row: its tilt and where it sits.
struct SwordSlot {
    float rotation = 0.f;
    float x = 0.f;
    float y = 0.f;
};

// The play screen: one level from the deal to the hand-over to the result screen. The state is
// public because the dialogs on top of it (offer, result) and the tests read it.
class CMainGameLayer : public engine::Layer {
public:
    static constexpr int kSwordSlots = 13; // sword_row::kPlaces
    static constexpr int kDialogZ = 1000;
    static constexpr int kFirstTopZ = 200;
    static constexpr int kExtraCards = 5;

    static engine::Scene* createScene(int level, int theme, bool toWelcome);
    static CMainGameLayer* create(int level, int theme);
    ~CMainGameLayer() override;

    bool init() override;
    // The hint timer: runs every 0.3 s from gameStart until the level ends.
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // --- set-up ----------------------------------------------------------------------------------
    void initSwordCards();
    void initCards();
    void showMenu();
    void gameStart();
    engine::Vec2 GetDeckCardPosi(int i) const;
    void flyInCard(CCardNode* card, float x, float y, float rotation, int style);

    // --- play ------------------------------------------------------------------------------------
    static bool InRect(const engine::Vec2& centre, int rotation, const engine::Vec2& point,
                       float width, float height, float reach);
    bool isHitCardSprite(const engine::Vec2& point, const engine::Vec2& centre) const;
    static bool isAdjacent(const CCardNode* a, const CCardNode* b);
    static bool isAdjacentValue(int a, int b);
    // In tableCards, face up and covered by nothing.
    bool isPlayable(const CCardNode* card) const;
    // The card a lifted finger at `point` would play, or none: the game's own hit rule.
    CCardNode* playableCardAt(const engine::Vec2& point) const;
    // The table card drawn on top at `point`, covered or not, or none.
    CCardNode* topCardAt(const engine::Vec2& point) const;
    // A lifted finger that plays nothing: the card under it, covered or not fitting, shakes.
    void refuseTap(const engine::Vec2& point);
    // The sword place under `point`, searched from the last occupied place down, or -1.
    int swordPlaceAt(const engine::Vec2& point) const;
    engine::Vec2 swordPlacePosition(int place) const;

    void flyAwayCard(CCardNode* card);
    void eraseFloatCard(CCardNode* card);
    void turnOverCard(CCardNode* card);
    void popDeckCard(bool first);
    void checkHelp();
    void hideAllHints();
    void addScoreCallback(void* data);
    void addGoldCallback();
    void addBonusCallback(int k);
    void showGameScore();
    void flyCardAway(engine::Node* node);
    void menuPause();
    void menuSave();

    // --- obstacles and special cards -------------------------------------------------------------
    void iceClear();
    void redIceClear();
    bool isIceClear() const { return iceCount <= 0; }
    bool isRedIceClear() const { return redIceCount <= 0; }
    void showPlantExplosion(const engine::Vec2& position, int z);
    void showIceExplosion(const engine::Vec2& position, int z);
    void showRedIceExplosion(const engine::Vec2& position, int z);
    void showStoneExplosion(const engine::Vec2& position, int z);
    void showSnowExplosion(const engine::Vec2& position, int z);
    void showRedSnowExplosion(const engine::Vec2& position, int z);
    void findHammer(CCardNode* card);
    void smashRock(engine::Node* node);
    void findSword(CCardNode* card, int number);
    void flyawaySword(engine::Node* node);
    int getSwordIdx(int number) const;
    void moveSwordCard(engine::Node* node);
    void moveSwordCard2Deck(engine::Node* node);
    void flyCard();
    void flyBatEnd();

    // --- state -----------------------------------------------------------------------------------
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    CCardNode* foundationCard = nullptr;
    std::deque<CCardNode*> deckCards; // back: the next card to draw
    std::list<CCardNode*> tableCards; // level-file order
    std::vector<CCardNode*> swordRow; // ascending numbers
    SwordSlot swordSlots[kSwordSlots];
    int nextTopZ = kFirstTopZ;
    int level = 0;
    int iceCount = 0;
    int redIceCount = 0;
    int incomingCards = 0;
    bool hammerFound = false;
    bool toWelcome = false;
    CCardNode* selectedSword = nullptr;
    XpButton* pauseButton = nullptr;
    XpButton* endButton = nullptr;
    // How many cards the deck holds, on a small plate on the deck; hidden when it is empty.
    engine::Sprite* deckCount = nullptr;
    engine::Label* deckCountLabel = nullptr;
    XpScoreSprite* scoreSprite = nullptr;
    XpGoldChestSprite* goldChest = nullptr;
    int theme = 0;
    int comboCount = 0;
    int comboThreshold = 6;
    XpBonusSprite* bonusSprite = nullptr;
    bool draggingSword = false;
    engine::Vec2 foundationPos;
    engine::Vec2 deckPos;
    engine::Vec2 scorePos;
    engine::Vec2 bonusPos;
    engine::Rect deckRect;
    engine::Node* menuNode = nullptr;

    // The first-time tips, over the cards and under the dialogs.
    TableTips* tips = nullptr;
    static constexpr int kTipsZ = 900;
    // Gold sent flying to the chest this level, counted as it leaves: the result shows it.
    int goldEarned = 0;
    // Set once the level has ended; showGameScore never runs twice.
    bool gameOver = false;
    // Hammers found whose strike has not landed yet: the strike still scores, so a table it
    // empties ends only after it.
    int pendingStrikes = 0;
    // Level-file indices of the cards whose rock or snow cover has broken: a cover breaks once.
    std::set<int> brokenCovers;

    float cardScale() const { return cardScale_; }
    // Where the i-th deck card lies: its fan place, lifted by the cards beneath it once the fan
    // has no more places.
    engine::Vec2 deckPilePosition(int i) const;
    // The deck count follows the deck.
    void showDeckCount();
    static constexpr int kDeckFanPlaces = 10;
    static constexpr float kDeckPileStep = 0.5f;

protected:
    CMainGameLayer(int level, int theme);

    // The phases of initCards, in order: the deal order (shuffled for a level played before),
    // the table cards laid out with who covers whom, their sides turned up (a sword dealt, the
    // obstacles counted) as they fly in, and the deck.
    void chooseDeal(const CLevel& levelFile);
    void layTableCards(const CLevel& levelFile);
    void turnTableCards();
    void layDeck(const CLevel& levelFile);

    // Ends the level when the table has just become empty and no strike is still to score.
    void checkTableCleared();
    void showNotice(const char* file);
    void showBurst(const engine::Vec2& position, int z, const char* texture);
    void attachPropSprite(CCardNode* card);
    void flySpark(const engine::Vec2& from, int k);
    // Slides the swords of the row from `first` on to their places.
    void settleSwords(size_t first, bool scale);
    void openResultScreen(int cardsLeft);

    float cardScale_ = 1.f;
    engine::Size winSize_;
};
