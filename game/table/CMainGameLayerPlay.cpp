/*
 * Runs the play from the finger to the end of the level. A lifted finger sends a sword, draws from
 * the deck or plays a fitting table card. flyAwayCard makes that card the foundation, scores it
 * and flies it to the pile; eraseFloatCard then lowers coverCount on the cards beneath, which
 * turns them up or sets off swords and hammers. A played card has to leave tableCards before the
 * table is checked for being empty. Score is added at once, while its label, the purse and the
 * bonus wait for the callbacks at the end of the effects' flights.
 */
#include "table/CMainGameLayer.h"

#include "audio/MusicManager.h"
#include "common/RandomFraction.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "data/CardGeometry.h"
#include "data/CardType.h"
#include "effects/Shake.h"
#include "effects/XpBonusSprite.h"
#include "effects/XpGameEffect.h"
#include "effects/XpGoldChestSprite.h"
#include "effects/XpMoveTo.h"
#include "effects/XpParticleSmoke.h"
#include "effects/XpScoreSprite.h"
#include "menus/XpButton.h"
#include "table/CCardNode.h"
#include "table/TableTips.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kPlayPoints = 10;
// Comes on top of kPlayPoints: a played card that uncovers nothing earns 10 + 20 = 30.
constexpr int kBottomCardPoints = 20;
constexpr int kEffectZ = 200;
constexpr double kDegreesToRadians = 0.0174532925;

MusicManager* music() {
    return Singleton<MusicManager>::instance();
}

} // namespace

// --- hit tests and rules ---------------------------------------------------------------------

bool CMainGameLayer::InRect(const Vec2& centre, int rotation, const Vec2& point, float width,
                            float height, float reach) {
    // A circle test that spares the trigonometry for far points. Both sides are cut to whole
    // numbers: with a reach of 50.7, a distance of 50.2 is already out (50 >= 50), while 49.9 goes
    // on to the box test.
    if (static_cast<int>(centre.distance(point)) >= static_cast<int>(reach)) {
        return false;
    }
    // Turns the offset into the card's own axes, so a tilted card can be tested with plain bounds.
    // At rotation 90 an offset of (0, 50) becomes x = -50, y about 0, and so is held against half
    // the width, not the height. Points on the edge count as hits.
    const double a = rotation * kDegreesToRadians;
    const Vec2 d = point - centre;
    const double x = std::cos(a) * d.x - std::sin(a) * d.y;
    const double y = std::sin(a) * d.x + std::cos(a) * d.y;
    return x >= -width / 2.0 && x <= width / 2.0 && y >= -height / 2.0 && y <= height / 2.0;
}

// Tests an upright box around the centre, edges included; the tilt stored in the sword's slot
// plays no part, unlike InRect for table cards.
bool CMainGameLayer::isHitCardSprite(const Vec2& point, const Vec2& centre) const {
    const CardGeometry::Box touch = CardGeometry::touchBox(cardScale_);
    return std::fabs(point.x - centre.x) <= touch.width / 2.f &&
           std::fabs(point.y - centre.y) <= touch.height / 2.f;
}

bool CMainGameLayer::isAdjacentValue(int a, int b) {
    return CardGeometry::adjacentRanks(a, b);
}

// Null on either side fits nothing, so no table card can be played while foundationCard is still
// null.
bool CMainGameLayer::isAdjacent(const CCardNode* a, const CCardNode* b) {
    return a != nullptr && b != nullptr && isAdjacentValue(a->value, b->value);
}

bool CMainGameLayer::isPlayable(const CCardNode* card) const {
    // A card that was played is still face up with coverCount 0, so only its absence from
    // tableCards tells it from one that can be played.
    return card->isFront && card->coverCount == 0 &&
           std::find(tableCards.begin(), tableCards.end(), card) != tableCards.end();
}

CCardNode* CMainGameLayer::playableCardAt(const Vec2& point) const {
    const CardGeometry::Box touch = CardGeometry::touchBox(cardScale_);
    // The rank test is part of the condition, so where uncovered cards overlap, one that does not
    // fit lets the search go on to one that does. If several fit, the earliest in tableCards wins,
    // whatever its z order.
    for (CCardNode* card : tableCards) {
        if (card->isFront && card->coverCount == 0 &&
            InRect(card->getPosition(), static_cast<int>(card->getRotation()), point, touch.width,
                   touch.height, touch.reach) &&
            isAdjacent(card, foundationCard)) {
            return card;
        }
    }
    return nullptr;
}

// The place must lie between 0 and kSwordSlots - 1, as nothing is checked here. swordPlaceAt keeps
// to that by passing indices of swordRow, which therefore must not outgrow the slots.
Vec2 CMainGameLayer::swordPlacePosition(int place) const {
    return Vec2(swordSlots[place].x, swordSlots[place].y);
}

int CMainGameLayer::swordPlaceAt(const Vec2& point) const {
    // Index i names both the sword and its slot, and the slot's position is tested, not the card's
    // own: a sword still moving is hit at its place. An empty row starts at -1 and skips the loop.
    for (int i = static_cast<int>(swordRow.size()) - 1; i >= 0; --i) {
        if (isHitCardSprite(point, swordPlacePosition(i))) {
            return i;
        }
    }
    return -1;
}

// --- touches ---------------------------------------------------------------------------------

bool CMainGameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 point = touch->getLocation();
    const CardGeometry::Box box = CardGeometry::touchBox(cardScale_);
    // A touch that will play a card is answered by the card's flight to the pile, not also by
    // the nudge's click: the two at once were the loudest thing a tap made.
    const bool plays = playableCardAt(point) != nullptr;
    for (CCardNode* card : tableCards) {
        if (card->isFront && card->coverCount == 0 &&
            InRect(card->getPosition(), static_cast<int>(card->getRotation()), point, box.width,
                   box.height, box.reach)) {
            engine::log("CMainGameLayer::onTouchBegan card index = %d", card->index);
            // The hop goes 20 up and 20 down, so the card ends where it began. It answers to any
            // uncovered card under the finger, whether or not its rank fits.
            card->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, Vec2(0, 20)),
                                                     engine::MoveBy::create(0.1f, Vec2(0, -20))));
            if (!plays) {
                music()->PlayButton();
            }
        }
    }
    // Looked up even if a table card was hit too. The sword then wins, since onTouchEnded handles
    // a drag first and returns.
    const int place = swordPlaceAt(point);
    if (place >= 0) {
        draggingSword = true;
        selectedSword = swordRow[static_cast<size_t>(place)];
        selectedSword->setScale(1.2f);
    }
    // The touch is claimed even when nothing was hit, because onTouchEnded must still get it to
    // draw from the deck or to refuse the tap.
    return true;
}

void CMainGameLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!draggingSword) {
        return;
    }
    const int place = swordPlaceAt(touch->getLocation());
    if (place < 0) {
        if (selectedSword != nullptr) {
            selectedSword->setScale(1.0f);
        }
        // draggingSword stays set, so sliding back onto the row selects a sword again, while
        // lifting the finger off the row plays none.
        selectedSword = nullptr;
        return;
    }
    CCardNode* sword = swordRow[static_cast<size_t>(place)];
    if (sword == selectedSword) {
        return;
    }
    if (selectedSword != nullptr) {
        selectedSword->setScale(1.0f);
    }
    selectedSword = sword;
    selectedSword->setScale(1.2f);
}

void CMainGameLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (draggingSword) {
        if (selectedSword != nullptr) {
            selectedSword->setScale(cardScale_);
            // moveSwordCard gets the sword only after the hop of 100 has finished, 0.1 s later.
            selectedSword->runAction(engine::Sequence::create(
                engine::MoveBy::create(0.1f, Vec2(0, 100)),
                engine::CallFuncN::create([this](engine::Node* n) { moveSwordCard(n); })));
            music()->PlayUseWildCard();
        }
        draggingSword = false;
        selectedSword = nullptr;
        return;
    }
    const Vec2 point = touch->getLocation();
    // While incomingCards is not zero the deck gives nothing, and the tap goes on to the
    // table-card test below.
    if (deckRect.containsPoint(point) && incomingCards == 0) {
        popDeckCard(false);
        return;
    }
    CCardNode* card = playableCardAt(point);
    if (card == nullptr) {
        refuseTap(point);
        return;
    }
    // An ivy card stays in the list, because its first play only sends a copy and strips the ivy;
    // a second play takes the card itself. Any other card must go before flyAwayCard, as
    // eraseFloatCard may check for an empty table on the way.
    if (card->prop != PROP_IVY) {
        tableCards.remove(card);
    }
    flyAwayCard(card);
    checkTableCleared();
}

void CMainGameLayer::onTouchCancelled(engine::Touch*, engine::Event*) {}

CCardNode* CMainGameLayer::topCardAt(const Vec2& point) const {
    const CardGeometry::Box box = CardGeometry::touchBox(cardScale_);
    CCardNode* top = nullptr;
    for (CCardNode* card : tableCards) {
        if (InRect(card->getPosition(), static_cast<int>(card->getRotation()), point, box.width,
                   box.height, box.reach) &&
            (top == nullptr || card->getLocalZOrder() > top->getLocalZOrder())) {
            top = card;
        }
    }
    return top;
}

void CMainGameLayer::refuseTap(const Vec2& point) {
    CCardNode* card = topCardAt(point);
    if (card == nullptr || gameOver) {
        return;
    }
    // A small shake of the head, side to side and back where it was; no random jitter, so the
    // deal's random stream stays the rules' own.
    constexpr float kStep = 4.f;
    constexpr float kBeat = 0.04f;
    // The offsets run -4, +4, -4 and back to 0, since -4 + 8 - 8 + 4 = 0, in 0.24 s altogether.
    card->runAction(
        engine::Sequence::create(engine::MoveBy::create(kBeat, Vec2(-kStep, 0.f)),
                                 engine::MoveBy::create(2.f * kBeat, Vec2(2.f * kStep, 0.f)),
                                 engine::MoveBy::create(2.f * kBeat, Vec2(-2.f * kStep, 0.f)),
                                 engine::MoveBy::create(kBeat, Vec2(kStep, 0.f)), nullptr));
    // An uncovered card tapped already when the finger came down; a covered one says so now.
    if (!card->isFront || card->coverCount != 0) {
        music()->PlayButton();
    }
}

// --- a play ----------------------------------------------------------------------------------

void CMainGameLayer::flyAwayCard(CCardNode* card) {
    // The card counts as the foundation from now on, not from its landing, so a quick next tap is
    // already judged against it.
    foundationCard = card;
    card->HideHint();

    const Vec2 position = card->getPosition();
    switch (card->prop) {
    case PROP_ICE:
        showIceExplosion(position, card->getLocalZOrder());
        card->ClearPropSprite();
        // The comparison sees the count before it drops: at 2 it leaves 1 and nothing more
        // happens, at 1 it leaves 0 and iceClear runs. The red ice below works the same way.
        if (iceCount-- == 1) {
            iceClear();
        }
        break;
    case PROP_RED_ICE:
        showRedIceExplosion(position, card->getLocalZOrder());
        card->ClearPropSprite();
        if (redIceCount-- == 1) {
            redIceClear();
        }
        break;
    case PROP_IVY: {
        showPlantExplosion(position, card->getLocalZOrder());
        card->ClearPropSprite();
        // The copy takes over the pose, index and z order and makes the flight, while the original
        // keeps its place in tableCards, now without a prop.
        CCardNode* copy = CCardNode::create(card->type, card->value);
        copy->setScale(cardScale_);
        copy->prop = PROP_IVY_COPY;
        copy->SetIndex(card->index);
        copy->setPosition(position);
        copy->setRotation(card->getRotation());
        addChild(copy, card->getLocalZOrder());
        card->prop = PROP_NONE;
        // From here on the copy is the card being played. foundationCard must follow it, as it was
        // set to the original at the top.
        card = copy;
        foundationCard = copy;
        break;
    }
    default:
        break;
    }

    comboCount += 1;
    scoreSprite->AddScore(kPlayPoints);
    XpGameEffect::FlyScore(
        this, [this] { addScoreCallback(nullptr); }, position, scorePos, kEffectZ);
    // With the threshold at 6, a comboCount of 6 shows 1 and plays sound 1; sound 5 is reached at
    // 10 and kept after that. The spark carries 1 up to 14, 2 from 15 and 3 from 30.
    if (comboCount >= comboThreshold) {
        XpGameEffect::ShowComboNum(this, Vec2(winSize_.width / 2.f, winSize_.height / 2.f + 100.f),
                                   kEffectZ, comboCount - comboThreshold + 1);
        flySpark(position, comboCount < 15 ? 1 : comboCount < 30 ? 2 : 3);
        music()->PlayCombo(comboCount <= 10 ? comboCount - comboThreshold + 1 : 5);
    }

    // popDeckCard draws on the same counter, so each card sent to the pile lies above those sent
    // before it, whether it came from the table or the deck.
    card->setLocalZOrder(nextTopZ++);
    // From here the flight owns the card: the deal's fly-in would go on turning it, the tap's hop
    // would lift it off the foundation after a short flight, and a card played in the last half
    // of its turn would go on turning.
    card->stopAllActions();
    const Vec2 from = card->getPosition();
    const Vec2 to = foundationPos;
    const Vec2 middle = (from + to) / 2.f;
    const float g = from.getAngle(to);
    const float m = std::clamp(-180.f * g - 90.f, -75.f, 75.f);
    // The time for one half of the way: from 500 away, half is 250 and takes 0.2 s, so the whole
    // flight lasts 0.4 s.
    const float t = from.distance(middle) * 0.0008f;
    // The two turns below cancel out, 0 to -m and back to 0, so the card lands straight only if it
    // starts from zero.
    card->setRotation3D(Vec3(0, 0, 0));
    card->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(t, middle),
                              engine::RotateBy::create(t, Vec3(0, -m, -m))),
        engine::Spawn::create(engine::MoveTo::create(t, to),
                              engine::RotateBy::create(t, Vec3(0, m, m))),
        engine::DelayTime::create(0.05f), engine::Place::create(to)));

    // The original of an ivy copy still lies on the table, so the cards beneath it stay covered.
    if (card->prop != PROP_IVY_COPY) {
        eraseFloatCard(card);
    }
    music()->PlayCardToHolder();
}

void CMainGameLayer::flySpark(const Vec2& from, int k) {
    XpParticleSmoke* spark = XpParticleSmoke::create();
    if (spark == nullptr) {
        return;
    }
    spark->setTexture(engine::TextureCache::getInstance()->addImage("effect/fire.png"));
    spark->setPosition(from);
    const Vec2 middle = (from + bonusPos) / 2.f;
    // Each fraction is drawn in a statement of its own, which fixes the order of the draws; C++
    // sets no order for the arguments of one call.
    const float f1 = randomFraction();
    const float f2 = randomFraction();
    const float f3 = randomFraction();
    const float f4 = randomFraction();
    engine::BezierConfig curve;
    // The first point lies right of the middle and the second left of it, which bends the path
    // into an S. With f1 = 0.5 and f2 = 0.75 the first is 150 to the right and 100 lower in y.
    curve.controlPoint_1 = Vec2(middle.x + 100.f + 100.f * f1, middle.y - 200.f * (2.f * f2 - 1.f));
    curve.controlPoint_2 = Vec2(middle.x - 100.f - 100.f * f3, middle.y - 300.f * (2.f * f4 - 1.f));
    curve.endPosition = bonusPos;
    addChild(spark, kEffectZ);
    spark->runAction(
        engine::Sequence::create(engine::Show::create(), engine::BezierTo::create(0.8f, curve),
                                 engine::CallFunc::create([this, k] { addBonusCallback(k); }),
                                 engine::DelayTime::create(0.2f), engine::RemoveSelf::create()));
}

void CMainGameLayer::eraseFloatCard(CCardNode* card) {
    const std::vector<int32_t>& under = card->coveredIndices;
    bool foundUnder = false;
    // Special cards leave the list during the walk (and may walk it again themselves).
    const std::list<CCardNode*> snapshot = tableCards;
    for (CCardNode* c : snapshot) {
        // Skipping cards with no cover left keeps coverCount from falling below zero.
        if (c->coverCount <= 0 || std::find(under.begin(), under.end(), c->index) == under.end()) {
            continue;
        }
        // The snapshot can still hold a card that an earlier step of this walk took off the table;
        // it must not be uncovered a second time.
        if (std::find(tableCards.begin(), tableCards.end(), c) == tableCards.end()) {
            continue;
        }
        foundUnder = true;
        c->coverCount -= 1;
        // A card under two others goes from 2 to 1 here and stays as it is; only the play that
        // brings it to 0 turns it up or sets it off.
        if (c->coverCount != 0) {
            continue;
        }
        if (c->type < kFirstSpecialCardType) {
            turnOverCard(c);
            continue;
        }
        // A special card is never played by a tap: it leaves the table as soon as it is uncovered,
        // and before its effect starts, so a further walk no longer finds it.
        tableCards.remove(c);
        if (c->type == CARD_TYPE_SWORD) {
            findSword(c, c->value);
        } else if (c->type == CARD_TYPE_HAMMER) {
            findHammer(c);
        }
        checkTableCleared();
    }
    if (foundUnder) {
        return;
    }
    scoreSprite->AddScore(kBottomCardPoints);
    engine::log("CMainGameLayer::eraseFloatCard find last card. card num = %d", card->value);
    const Vec2 position = card->getPosition();
    XpGameEffect::FlyScore(
        this, [this] { addScoreCallback(nullptr); }, position, scorePos, kEffectZ);
    ++goldEarned;
    XpGameEffect::FlyGold(
        this, [this] { addGoldCallback(); }, position, Vec2(100.f, 130.f), kEffectZ);
}

// --- the deck --------------------------------------------------------------------------------

void CMainGameLayer::popDeckCard(bool first) {
    if (deckCards.empty()) {
        return;
    }
    // A draw ends the combo. This has to come before the reset, and a run below the threshold is
    // not reported to the profile.
    if (comboCount >= comboThreshold) {
        music()->PlayComboEnd();
        Singleton<CUserData>::instance()->SetTopCombo(comboCount);
    }
    comboCount = 0;
    CCardNode* card = deckCards.back();
    deckCards.pop_back();
    card->setLocalZOrder(nextTopZ++);
    card->HideHint();
    if (first) {
        // gameStart follows one second after the first draw: 0.5 s of movement and 0.5 s of rest.
        card->runAction(engine::Sequence::create(
            XpMoveTo::create(0.5f, foundationPos), engine::DelayTime::create(0.5f),
            engine::CallFunc::create([this] { gameStart(); })));
    } else {
        card->runAction(XpMoveTo::create(0.5f, foundationPos));
    }
    card->TurnOver(0.5f);
    foundationCard = card;
    showDeckCount();
    if (deckCards.empty() && endButton != nullptr) {
        endButton->setVisible(true);
    }
    music()->PlayDeckCard();
}

// --- hints -----------------------------------------------------------------------------------

void CMainGameLayer::checkHelp() {
    // Hints are shown only while the profile's unlock count is below 1; otherwise each call just
    // clears what may be showing.
    if (Singleton<CUserData>::instance()->GetUnlockLevels() >= 1) {
        if (!tableCards.empty()) {
            hideAllHints();
        }
        return;
    }
    if (incomingCards != 0 || tableCards.empty()) {
        return;
    }
    bool hinted = false;
    for (CCardNode* card : tableCards) {
        if (!card->isFront || card->coverCount != 0) {
            continue;
        }
        if (isAdjacent(card, foundationCard)) {
            card->ShowHint();
            hinted = true;
        } else {
            card->HideHint();
        }
    }
    // The deck is hinted only when no table card fits. Swords in the row are not considered.
    if (!deckCards.empty()) {
        if (hinted) {
            deckCards.back()->HideHint();
        } else {
            deckCards.back()->ShowHint();
        }
    }
}

void CMainGameLayer::hideAllHints() {
    for (CCardNode* card : tableCards) {
        card->HideHint();
    }
    // checkHelp hints only the back card of the deck, and popDeckCard clears the hint of the card
    // it takes, so the others need no visit.
    if (!deckCards.empty()) {
        deckCards.back()->HideHint();
    }
}

// --- arrivals --------------------------------------------------------------------------------

void CMainGameLayer::addScoreCallback(void*) {
    music()->PlayScoreBonus();
    scoreSprite->updateLabel();
}

void CMainGameLayer::addGoldCallback() {
    music()->PlayCoins();
    CUserData* user = Singleton<CUserData>::instance();
    // Through the profile's saturating add: a purse at the integer maximum stays there.
    user->AddGold(1);
    // The total is read back, not counted up here, so the chest shows what the profile holds even
    // when the add changed nothing.
    goldChest->SetCallbackGold(user->GetGolds());
    goldChest->runAction(Shake::create(0.3f, 5.f, 5.f));
}

void CMainGameLayer::addBonusCallback(int k) {
    bonusSprite->AddBonus(static_cast<float>(k) * 0.1f);
}

// --- the end of the level --------------------------------------------------------------------

void CMainGameLayer::checkTableCleared() {
    // One play can come here twice, from eraseFloatCard and again from onTouchEnded; the gameOver
    // test in showGameScore makes the second call do nothing.
    if (tableCards.empty() && pendingStrikes == 0) {
        showGameScore();
    }
}

void CMainGameLayer::showGameScore() {
    if (gameOver) {
        return;
    }
    gameOver = true;
    engine::log("CMainGameLayer::showGameScore cards left = %d",
                static_cast<int>(tableCards.size()));
    unschedule("checkHelp");
    if (tips != nullptr) {
        tips->clear();
    }
    if (endButton != nullptr) {
        endButton->setVisible(false);
    }
    if (pauseButton != nullptr) {
        pauseButton->setEnabled(false);
    }
    // A point 200 beyond the top edge, so the deck cards finish their flight out of view.
    const Vec2 away(winSize_.width / 2.f - 200.f, winSize_.height + 200.f);
    int k = 0;
    // Emptying the deck also stops further draws, as popDeckCard returns at once on an empty deck.
    // The cards leave 0.3 s apart, the third after 0.6 s, and each starts to spin as its own
    // flight begins.
    while (!deckCards.empty()) {
        CCardNode* card = deckCards.back();
        deckCards.pop_back();
        engine::BezierConfig curve;
        curve.controlPoint_1 = Vec2(500.f, -100.f - 100.f * randomFraction());
        curve.controlPoint_2 = Vec2(-200.f, -200.f);
        curve.endPosition = away;
        card->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f * static_cast<float>(k)),
            engine::Spawn::create(
                engine::BezierTo::create(2.0f, curve),
                engine::CallFuncN::create([this](engine::Node* n) { flyCardAway(n); }))));
        ++k;
    }
    showDeckCount();
    openResultScreen(static_cast<int>(tableCards.size()));
}

void CMainGameLayer::flyCardAway(engine::Node* node) {
    if (auto* card = dynamic_cast<CCardNode*>(node)) {
        card->TurnFlyAway(3.f, 240.f);
    }
}
