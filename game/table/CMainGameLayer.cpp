/*
 * Builds the play screen for one level and sets it going. The constructor fixes the places of the
 * deck, foundation and sword row from the window size; init then lays the sword row, table cards,
 * deck and menu, in that order, and calls popDeckCard last. The table is laid in stages that share
 * tableCards: places and covering first, then sides, ice counts and the fly-in, which moves cards
 * off their places. gameStart adds the obstacle pictures, enables the menu button and starts the
 * timer behind checkHelp.
 */
#include "table/CMainGameLayer.h"

#include "audio/MusicManager.h"
#include "common/RandomFraction.h"
#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CLevel.h"
#include "data/CUserData.h"
#include "data/CardGeometry.h"
#include "data/CardType.h"
#include "data/LanguageCfg.h"
#include "dialogs/ExitLayer.h"
#include "effects/LwFadeInOutMoveScale.h"
#include "effects/XpBonusSprite.h"
#include "effects/XpGoldChestSprite.h"
#include "effects/XpMath.h"
#include "effects/XpScoreSprite.h"
#include "menus/XpButton.h"
#include "solver/RetryDeal.h"
#include "table/CCardNode.h"
#include "table/SwordRowLayout.h"
#include "table/TableFocus.h"
#include "table/TableTips.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Animation.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <string>

using engine::Vec2;

namespace {

// Layers from the bottom: table cards from 10 up, the sword row at 101 to 113, the gold chest at
// 150, the furniture at 200 and the deck's count at 201. A table of more than 91 cards would reach
// into the sword row's layers.
constexpr int kFirstTableZ = 10;
constexpr int kTableFurnitureZ = 200;
// The deck's count stands on the plate's lower right corner, over the fan's last card.
const Vec2 kDeckCountOffset(104.f, -62.f);
// A strip holds its nine frames side by side, so its picture must be at least 9 * 96 = 864 wide
// and 130 high.
constexpr float kStripFrameWidth = 96.f;
constexpr float kStripFrameHeight = 130.f;
constexpr int kStripFrames = 9;
// Our levels log a few dozen covering pairs; a pile of hundreds of cards would log tens of
// thousands, so past this many only their number is logged.
constexpr int kLoggedCollisions = 500;

} // namespace

engine::Scene* CMainGameLayer::createScene(int level, int theme, bool toWelcome) {
    CMainGameLayer* layer = create(level, theme);
    if (layer == nullptr) {
        return nullptr;
    }
    // Set only after create has run init, so nothing init calls may rely on the caller's
    // toWelcome.
    layer->toWelcome = toWelcome;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    scene->addChild(ExitLayer::create());
    return scene;
}

CMainGameLayer* CMainGameLayer::create(int level, int theme) {
    return engine::finishCreate(new (std::nothrow) CMainGameLayer(level, theme),
                                [](CMainGameLayer* layer) { return layer->init(); });
}

CMainGameLayer::CMainGameLayer(int level, int theme) : level(level), theme(theme) {
    winSize_ = engine::Director::getInstance()->getWinSize();
    cardScale_ = Singleton<CGameConfig>::instance()->GetCardScale();
    const float w = winSize_.width;
    const float h = winSize_.height;

    // Themes count from 0 here, while the music, the background pictures and the caption count
    // from 1.
    Singleton<MusicManager>::instance()->PlayBackGroundMusic(theme + 1);

    sword_row::Place places[sword_row::kPlaces];
    sword_row::layOut(places, w, h, cardScale_);
    // Reads kSwordSlots entries from an array of sword_row::kPlaces, so kSwordSlots must never be
    // the larger.
    for (int i = 0; i < kSwordSlots; ++i) {
        swordSlots[i] = {places[i].rotation, places[i].x, places[i].y};
    }
    foundationPos = Vec2(w / 2.f + 69.f, 86.f);
    deckPos = Vec2(w / 2.f - 134.f, 84.f);
    scorePos = Vec2(w / 2.f, h - 50.f);
    bonusPos = Vec2(w - 103.f, h - 33.f);
    // A 220 by 170 box centred on deckPos. The end button is placed by its middle, so the two move
    // together when deckPos changes.
    deckRect = engine::Rect(deckPos.x - 110.f, deckPos.y - 85.f, 220.f, 170.f);
}

CMainGameLayer::~CMainGameLayer() = default;

bool CMainGameLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const float w = winSize_.width;
    const float h = winSize_.height;
    engine::Sprite* background =
        engine::Sprite::create("theme/bg" + std::to_string(theme + 1) + ".png");
    background->setPosition(w / 2.f, h / 2.f);
    // One factor from the width serves both directions: in a window 2048 wide the picture doubles
    // in height too.
    background->setScale(w / 1024.f);
    addChild(background);

    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
        onTouchMoved(t, e);
    };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        onTouchEnded(t, e);
    };
    touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchCancelled(t, e);
    };
    // The callbacks capture a bare this, so the listener is registered against this layer and must
    // not be called once the layer is gone.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);

    engine::log("CMainGameLayer::init()");
    initSwordCards();
    engine::log("CMainGameLayer::init() sword cards");
    initCards();
    engine::log("CMainGameLayer::init() cards");
    showMenu();
    engine::log("CMainGameLayer::init() menus");
    table_focus::attach(this);
    Singleton<MusicManager>::instance()->PlayCardsMove();
    // Comes after initCards, because layDeck is what fills deckCards.
    popDeckCard(true);
    return true;
}

void CMainGameLayer::initSwordCards() {
    // The row relies on ascending numbers; a damaged profile may not keep them so.
    std::vector<int> swords = Singleton<CUserData>::instance()->GetSwordCards();
    std::stable_sort(swords.begin(), swords.end());
    for (int number : swords) {
        // Thirteen places hold numbers 1 to 13 once each; anything else in a damaged profile
        // would have nowhere to go.
        if (swordRow.size() >= static_cast<size_t>(kSwordSlots) || number < 1 ||
            number > kRanksPerSuit || getSwordIdx(number) < 0) {
            engine::log("CMainGameLayer::initSwordCards sword card %d skipped.", number);
            continue;
        }
        engine::log("CMainGameLayer::initSwordCards sword card type is %d.", number);
        CCardNode* sword = CCardNode::create(CARD_TYPE_SWORD, number);
        // The slot is the number of swords placed so far, so a skipped number leaves no gap. From
        // 20, 5 and 3 the sort gives 3, 5, 20: 3 takes slot 0, 5 takes slot 1 and 20 is dropped.
        const SwordSlot& slot = swordSlots[swordRow.size()];
        sword->setScale(cardScale_);
        sword->setPosition(slot.x, slot.y);
        sword->setRotation(slot.rotation);
        // The number sets the layer, so a higher sword lies over a lower one whatever order they
        // are added in.
        addChild(sword, number + 100);
        swordRow.push_back(sword);
    }
}

// The level number packs theme and level: theme 2, level 5 is 205. The steps depend on each other:
// chooseDeal must settle the card manager's order before layTableCards and layDeck look cards up
// in it, and turnTableCards needs the whole table laid, since a card's coverCount can still grow
// until the last card is down.
void CMainGameLayer::initCards() {
    engine::log("CMainGameLayer::initCards()");
    const int n = theme * 100 + level;
    CLevel levelFile;
    levelFile.level = n;
    levelFile.ParseLevelData();
    chooseDeal(levelFile);
    engine::log("CMainGameLayer::initCards() begin init floating cards.");
    layTableCards(levelFile);
    turnTableCards();
    layDeck(levelFile);
}

void CMainGameLayer::chooseDeal(const CLevel& levelFile) {
    const int n = levelFile.level;
    CUserData* user = Singleton<CUserData>::instance();
    // Opening the last level raises the unlock value to the level count, so for that level only
    // its saved score tells a win from a first attempt; otherwise its first deal would be shuffled.
    const bool won = user->GetUnlockLevels() >= n &&
                     (n < user->GetTotalLevels() || user->GetScore(theme, level - 1) > 0);
    // With 40 levels in all, a first attempt at level 40 has an unlock value of 40 already but a
    // score of 0, so won is false and the file's deal is used. A second attempt finds the active
    // level at 40 and is shuffled, even though nothing was won.
    if (won || user->GetActiveLevel() == n) {
        // Still the suits' shuffle, but only an order the solver proves can be cleared and
        // unlike the deal before it: a plain shuffle of a short deck rarely leaves a win.
        solver::shuffleWinnable(*Singleton<CCardInfoManager>::instance(), levelFile,
                                solver::DesignSize{winSize_.width, winSize_.height});
    } else {
        // A first attempt deals the file's cards, the deal the level was made and proven on,
        // even after an earlier retry in this process left the manager shuffled.
        Singleton<CCardInfoManager>::instance()->Sort();
        // Marks the attempt as begun: the next deal of this level takes the shuffling branch for
        // as long as the active level stays n.
        user->SetActiveLevel(n);
    }
}

// Deals the cards in file order, each one layer above the last, and tests each new card against
// those already down. A later card can therefore cover an earlier one but never the reverse, which
// matches what is drawn on top. solver::cardCovers repeats this test with the same geometry, so a
// change to one must be made to the other or the solver's proofs stop fitting the table.
void CMainGameLayer::layTableCards(const CLevel& levelFile) {
    const CCardInfoManager* manager = Singleton<CCardInfoManager>::instance();
    const float w = winSize_.width;
    const float h = winSize_.height;
    const float s = cardScale_;
    const CardGeometry::Box cover = CardGeometry::coverBox(s);
    int z = kFirstTableZ;
    int collisions = 0;
    for (const CCardInfo& info : levelFile.cards) {
        CCardNode* card = nullptr;
        if (IsStandardCardId(info.id)) {
            const tagCardItem item = manager->GetCard(info.id);
            card = CCardNode::create(static_cast<CardType>(item.type), item.value);
        } else {
            // For a hammer or sword the id is itself the CardType, and the value is fixed at 1.
            card = CCardNode::create(static_cast<CardType>(info.id), 1);
        }
        if (card == nullptr) {
            continue;
        }
        card->setScale(s);
        addChild(card, z++);
        card->SetIndex(info.index);
        const CardGeometry::Point place = CardGeometry::placeCard(info.x, info.y, w, h, s);
        card->setPosition(place.x, place.y);
        card->setRotation(static_cast<float>(info.r));
        card->prop = info.prop;
        // Reads places and angles back from the nodes, so the new card's position and rotation
        // must be set first, and no card may have begun its fly-in. If a third card lies on the
        // first two, both get a coverCount of 1 and the third lists their two indices. Those are
        // level-file indices, not positions in tableCards.
        for (CCardNode* old : tableCards) {
            if (XpMath::RectCollision(
                    card->getPosition(), old->getPosition(), static_cast<int>(card->getRotation()),
                    static_cast<int>(old->getRotation()), cover.width, cover.height, cover.reach)) {
                // The count goes up before the comparison, so it stays right for the summary below
                // after the logging has stopped.
                if (++collisions <= kLoggedCollisions) {
                    engine::log("collision %d, %d", old->index, card->index);
                }
                old->coverCount += 1;
                card->coveredIndices.push_back(old->index);
            }
        }
        tableCards.push_back(card);
    }
    if (collisions > kLoggedCollisions) {
        engine::log("CMainGameLayer::initCards() %d collisions, the first %d logged", collisions,
                    kLoggedCollisions);
    }
}

void CMainGameLayer::turnTableCards() {
    // One style is drawn for the whole table: a fraction of 0.5 gives 1.5, cut to style 1. A
    // fraction of exactly 1 would give 3, for which flyInCard leaves the cards where they lie.
    const int style = static_cast<int>(randomFraction() * 3.f);
    const bool swordsAllowed = level >= 3;
    // At most one card a deal is turned into a sword by chance.
    bool swordDealt = false;
    for (CCardNode* card : tableCards) {
        bool front = card->coverCount == 0 || card->prop == PROP_OPEN;
        switch (card->prop) {
        case PROP_NONE:
            // A sword the level file places lies face up like a dealt one.
            if (card->type == CARD_TYPE_SWORD) {
                front = true;
            } else if (card->coverCount > 0 && !swordDealt) {
                // Each covered card without an obstacle gets its own draw until one becomes a
                // sword. With evenly spread fractions that is one chance in five a card, so five
                // candidates give 1 - 0.8^5, about 67 percent. A value getSwordIdx answers with a
                // negative number is passed over.
                const float f = randomFraction();
                if (f > 0.8f && swordsAllowed && getSwordIdx(card->value) >= 0) {
                    card->SetCardNode(CARD_TYPE_SWORD, card->value);
                    // The new sword shows its face although other cards still lie on it.
                    front = true;
                    swordDealt = true;
                }
            }
            break;
        case PROP_ROCK:
        case PROP_SNOW:
        case PROP_RED_SNOW:
            // These stay face down even when nothing covers them, overriding the side chosen
            // above.
            front = false;
            break;
        case PROP_ICE:
            // Counts ice on any kind of card, hammers and swords included. Ice leaves the side as
            // it was: a covered card stays down, an uncovered one up.
            ++iceCount;
            break;
        case PROP_RED_ICE:
            ++redIceCount;
            break;
        default:
            break;
        }
        card->SetFront(front);
        // Passes the card's present place as the target, because flyInCard moves the card away at
        // once.
        flyInCard(card, card->getPositionX(), card->getPositionY(), card->getRotation(), style);
    }
}

void CMainGameLayer::layDeck(const CLevel& levelFile) {
    const CCardInfoManager* manager = Singleton<CCardInfoManager>::instance();
    const float s = cardScale_;
    engine::Sprite* leftDeck = engine::Sprite::create("ui/left_deck.png");
    leftDeck->setPosition(deckPos);
    leftDeck->setScale(s);
    // Must follow setScale, which sets both directions: the width goes back to full size and only
    // the height keeps the card scale.
    leftDeck->setScaleX(1.0f);
    addChild(leftDeck, kTableFurnitureZ);
    engine::Sprite* rightDeck = engine::Sprite::create("ui/right_deck.png");
    rightDeck->setPosition(foundationPos);
    rightDeck->setScale(s);
    addChild(rightDeck, kTableFurnitureZ);

    int i = 0;
    // Runs through the file's deck backwards, so its first card ends up at the back of deckCards.
    // The counter i also advances past a card that could not be created, which leaves that place
    // in the fan empty.
    for (auto it = levelFile.deck.rbegin(); it != levelFile.deck.rend(); ++it, ++i) {
        const tagCardItem item = manager->GetCard(*it);
        CCardNode* card = CCardNode::create(static_cast<CardType>(item.type), item.value);
        if (card == nullptr) {
            continue;
        }
        card->setScale(s);
        card->SetFront(false);
        card->setAnchorPoint(Vec2(0.5f, 0.5f));
        card->setPosition(deckPilePosition(i));
        addChild(card, kTableFurnitureZ);
        deckCards.push_back(card);
    }
    showDeckCount();
}

// The card at kDeckFanPlaces - 1 is not lifted; the one at kDeckFanPlaces + 4 is lifted five
// steps.
Vec2 CMainGameLayer::deckPilePosition(int i) const {
    // Past the fan's last place the cards lie on one another: each lifts the pile a little, so
    // a thick deck looks thick.
    const int stacked = std::max(0, i - (kDeckFanPlaces - 1));
    return GetDeckCardPosi(i) + Vec2(0.f, kDeckPileStep * static_cast<float>(stacked));
}

// Builds the plate and its label on the first call; later calls only refresh the number, so call
// it after each change to deckCards. If the plate cannot be made, deckCount stays null and the
// next call tries again. A missing label is not retried, and the plate then stands without a
// number.
void CMainGameLayer::showDeckCount() {
    if (deckCount == nullptr) {
        deckCount = engine::Sprite::create("ui/deck_count.png");
        if (deckCount == nullptr) {
            return;
        }
        deckCount->setName("deckCount");
        deckCount->setScale(cardScale_);
        deckCount->setPosition(deckPos + kDeckCountOffset * cardScale_);
        addChild(deckCount, kTableFurnitureZ + 1);
        const engine::Size plate = deckCount->getContentSize();
        deckCountLabel = engine::Label::createWithTTF("", "fonts/Borghs_Normal.ttf", 22);
        if (deckCountLabel != nullptr) {
            deckCountLabel->setName("deckCountLabel");
            deckCountLabel->setTextColor(engine::Color4B(255, 240, 200, 255));
            deckCountLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
            deckCountLabel->setPosition(plate.width / 2.f, plate.height / 2.f - 1.f);
            deckCount->addChild(deckCountLabel);
        }
    }
    // An empty deck hides the plate instead of showing 0.
    deckCount->setVisible(!deckCards.empty());
    if (deckCountLabel != nullptr) {
        deckCountLabel->setString(std::to_string(deckCards.size()));
    }
}

Vec2 CMainGameLayer::GetDeckCardPosi(int i) const {
    int x = static_cast<int>(deckPos.x - 110.f + CardGeometry::kFaceWidth / 2.f) + 20;
    int d = 20;
    // The steps shrink to nothing within a dozen cards; deeper cards add no more.
    for (int k = 0; k < i && d >= 1; ++k) {
        // Each step is shorter than the last by twice the card scale, cut to a whole number. At
        // scale 1 the steps are 18, 16, 14 and so on, so cards 1, 2 and 3 lie 18, 34 and 48 right
        // of card 0, and from card 10 on all lie 90 right.
        d = static_cast<int>(static_cast<float>(d) - 2.f * cardScale_);
        x += d;
    }
    return Vec2(static_cast<float>(x), deckPos.y);
}

void CMainGameLayer::flyInCard(CCardNode* card, float x, float y, float rotation, int style) {
    const float w = winSize_.width;
    const float h = winSize_.height;
    Vec2 start;
    switch (style) {
    case 0: {
        // One draw is compared three times, so each side gets an equal quarter; a fresh draw for
        // each comparison would favour some sides.
        const float f = randomFraction();
        start = f < 0.25f   ? Vec2(x - w, y)
                : f < 0.5f  ? Vec2(x + w, y)
                : f < 0.75f ? Vec2(x, y - h)
                            : Vec2(x, y + h);
        break;
    }
    case 1:
        // Starts at the same distance below or above the window's lower edge. With h 768 and y 500
        // that is -1268 or 1268, so a card from below travels 1768 and one from above 768 in the
        // same second.
        start = randomFraction() < 0.5f ? Vec2(x, -y - h) : Vec2(x, h + y);
        break;
    case 2:
        // Two far points on the window's diagonal, both 2.5 windows from its centre, shared by all
        // the cards.
        start = randomFraction() < 0.5f ? Vec2(-2.f * w, -2.f * h) : Vec2(3.f * w, 3.f * h);
        break;
    default:
        return;
    }
    // Until the second is over the node's position is not its place on the table, so covering must
    // not be worked out from it meanwhile.
    card->setPosition(start);
    card->runAction(engine::Spawn::create(engine::MoveTo::create(1.0f, Vec2(x, y)),
                                          engine::RotateTo::create(1.0f, rotation)));
}

void CMainGameLayer::showMenu() {
    const float w = winSize_.width;
    const float h = winSize_.height;
    LanguageCfg* language = Singleton<LanguageCfg>::instance();

    menuNode = engine::Node::create();
    menuNode->setContentSize(winSize_);
    menuNode->setPosition(0.f, 150.f);
    addChild(menuNode, kTableFurnitureZ);
    // The ease wraps the delay as well as the move, so both run on its bent clock and not for a
    // plain half second each. Only what hangs on menuNode slides in; the chest and the two buttons
    // are added to the layer itself and stand still.
    menuNode->runAction(engine::EaseBackOut::create(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, Vec2(0.f, 0.f)))));

    // The level's own plaque, turned with its caption (the bonus display keeps the straight one).
    engine::Sprite* instruction = engine::Sprite::create("ui/level_plate.png");
    instruction->setScale(0.9f);
    instruction->setAnchorPoint(Vec2(0.f, 1.f));
    instruction->setPosition(0.f, h);
    menuNode->addChild(instruction);

    // Theme 2, level 5 reads "3-5" here, though its level file number is 205.
    const std::string caption = std::to_string(theme + 1) + "-" + std::to_string(level);
    engine::Label* levelLabel =
        engine::Label::createWithTTF(caption, LanguageCfg::getFontNameFigures(), 40);
    levelLabel->setName("levelCaption");
    levelLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    levelLabel->setRotation(-8.f);
    levelLabel->setPosition(140.f, h - 78.f);
    menuNode->addChild(levelLabel);

    scoreSprite = XpScoreSprite::create();
    scoreSprite->setAnchorPoint(Vec2(0.5f, 1.f));
    scoreSprite->setPosition(w / 2.f, h);
    menuNode->addChild(scoreSprite);

    bonusSprite = XpBonusSprite::create();
    bonusSprite->setAnchorPoint(Vec2(1.f, 1.f));
    bonusSprite->setScale(0.9f);
    bonusSprite->setRotation(6.f);
    bonusSprite->setPosition(w, h);
    menuNode->addChild(bonusSprite);

    goldChest = XpGoldChestSprite::create(Singleton<CUserData>::instance()->GetGolds());
    // Clear of the menu button below it.
    goldChest->setPosition(100.f, 124.f);
    addChild(goldChest, kTableFurnitureZ - 50);

    pauseButton =
        XpButton::create([this] { menuPause(); }, language->getLocalizationString("menu"), 32);
    pauseButton->setScale(cardScale_);
    pauseButton->setAnchorPoint(Vec2(0.f, 0.f));
    // Inset from the corner, so its focus ring is not cut by the window's edges.
    pauseButton->setPosition(14.f, 12.f);
    // Stays off during the deal; gameStart turns it on.
    pauseButton->setEnabled(false);
    addChild(pauseButton, kTableFurnitureZ);

    endButton =
        XpButton::create([this] { menuSave(); }, language->getLocalizationString("end"), 32);
    endButton->setPosition(deckRect.getMidX(), deckRect.getMidY());
    // Made hidden in the middle of the deck's box, ready to be shown there.
    endButton->setVisible(false);
    addChild(endButton, kTableFurnitureZ);
}

// Gives an obstacle card its picture: rock and both ices come from an animated strip, snow, red
// snow and ivy from a still. Cards with any other prop are left alone. A card that already has a
// picture keeps it, so a second call adds nothing.
void CMainGameLayer::attachPropSprite(CCardNode* card) {
    const char* strip = nullptr;
    const char* still = nullptr;
    int startFrame = 0;
    switch (card->prop) {
    case PROP_ROCK:
        strip = "effect/card-rocks.png";
        break;
    case PROP_ICE:
        strip = "effect/ice.png";
        // Ice first shows frame 7, cut from the strip at x = 7 * 96 = 672, while the animation
        // below still runs through all nine frames from frame 0.
        startFrame = 7;
        break;
    case PROP_RED_ICE:
        strip = "effect/rice.png";
        break;
    case PROP_SNOW:
        still = "effect/snow.png";
        break;
    case PROP_IVY:
        still = "effect/ivy.png";
        break;
    case PROP_RED_SNOW:
        still = "effect/red_snow.png";
        break;
    default:
        return;
    }
    // A cover that broke during the deal gets no picture.
    if (card->propSprite != nullptr || brokenCovers.count(card->index) > 0) {
        return;
    }
    engine::Sprite* picture = nullptr;
    if (strip != nullptr) {
        picture = engine::Sprite::create(
            strip, engine::Rect(kStripFrameWidth * static_cast<float>(startFrame), 0.f,
                                kStripFrameWidth, kStripFrameHeight));
    } else {
        picture = engine::Sprite::create(still);
    }
    picture->setPosition(CardGeometry::kFaceWidth / 2.f, CardGeometry::kFaceHeight / 2.f);
    if (card->prop == PROP_IVY) {
        // Stands the ivy on the middle of the card's lower edge instead of centring it.
        picture->setAnchorPoint(Vec2(0.5f, 0.f));
        picture->setPosition(CardGeometry::kFaceWidth / 2.f, 0.f);
    }
    if (card->prop == PROP_RED_ICE) {
        // About 70 percent opaque, so the card shows through.
        picture->setOpacity(180);
    }
    // As a child of the card the picture moves, turns and scales with it, which is why its place
    // is given in face units and not table ones.
    card->addChild(picture, 10);
    card->propSprite = picture;
    if (strip != nullptr) {
        std::vector<engine::SpriteFrame*> frames;
        for (int k = 0; k < kStripFrames; ++k) {
            frames.push_back(engine::SpriteFrame::create(
                strip, engine::Rect(kStripFrameWidth * static_cast<float>(k), 0.f, kStripFrameWidth,
                                    kStripFrameHeight)));
        }
        picture->runAction(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.05f)));
    }
}

void CMainGameLayer::gameStart() {
    engine::log("CMainGameLayer::gameStart");
    for (CCardNode* card : tableCards) {
        attachPropSprite(card);
    }
    engine::Sprite* banner = engine::Sprite::create("effect/play.png");
    banner->setPosition(winSize_.width / 2.f, winSize_.height / 2.f);
    // Keeps the banner unseen during the 0.2 s delay; the sequence removes it at its end.
    banner->setOpacity(0);
    addChild(banner, kTableFurnitureZ);
    banner->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), LwFadeInOutMoveScale::create(2.5f, Vec2(0.f, 200.f), 2.f),
        engine::RemoveSelf::create()));
    Singleton<MusicManager>::instance()->PlayStart();
    if (pauseButton != nullptr) {
        pauseButton->setEnabled(true);
    }
    // The tips are made once, so a repeated start does not offer them again, and a game already
    // over gets neither tips nor the timer below.
    if (tips == nullptr && !gameOver) {
        tips = TableTips::create();
        addChild(tips, kTipsZ);
        tips->offerAtStart(this);
    }
    if (!gameOver) {
        // Calls update about three times a second, not each frame. The name is the timer's key,
        // needed to stop it.
        schedule([this](float dt) { update(dt); }, 0.3f, "checkHelp");
    }
}

void CMainGameLayer::update(float) {
    checkHelp();
}
