/*
 * Keeps the row of sword cards sorted by value and animates cards into and out of it. A found card
 * is entered in the user data at once, flies along a curve, and joins swordRow when the closing
 * callback runs flyawaySword. A played sword leaves the row and the user data first and becomes
 * the foundation card on landing, in moveSwordCard2Deck. An index in swordRow is also the index of
 * its slot, so an insertion or removal is followed by settleSwords from that place on.
 */
#include "table/CMainGameLayer.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "table/CCardNode.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

#include <algorithm>

using engine::Vec2;

// Counting the smaller values gives the insertion index that keeps the row ascending. With 1, 3
// and 5 in the row, 4 gives 2, while 3 gives -1 because it is there already.
int CMainGameLayer::getSwordIdx(int number) const {
    int smaller = 0;
    for (CCardNode* sword : swordRow) {
        if (sword->value == number) {
            return -1;
        }
        if (sword->value < number) {
            ++smaller;
        }
    }
    return smaller;
}

void CMainGameLayer::findSword(CCardNode* card, int number) {
    Singleton<CUserData>::instance()->AddSwordCard(number);
    card->setLocalZOrder(number + 100);
    const Vec2 from = card->getPosition();
    // The flight aims at the slot of the number itself, not at the place in the row. If 3 is the
    // first sword found, it flies to place 2, is then inserted at index 0 and slides to slot 0.
    const int place = std::clamp(number - 1, 0, kSwordSlots - 1);
    engine::BezierConfig curve;
    curve.controlPoint_1 = Vec2(from.x + 200.f, from.y + 50.f);
    curve.controlPoint_2 = Vec2(winSize_.width / 2.f + 200.f, 0.f);
    curve.endPosition = swordPlacePosition(place);
    eraseFloatCard(card);
    card->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 1.1f),
        engine::Spawn::create(engine::BezierTo::create(0.5f, curve),
                              engine::RotateBy::create(0.5f, 360.f)),
        engine::CallFuncN::create([this](engine::Node* n) { flyawaySword(n); })));
    Singleton<MusicManager>::instance()->PlaySwordfly();
}

// Cards before first keep their slots, so they are left alone. The same index reads both lists, so
// swordRow must not be longer than swordSlots.
void CMainGameLayer::settleSwords(size_t first, bool scale) {
    for (size_t i = first; i < swordRow.size(); ++i) {
        const SwordSlot& slot = swordSlots[i];
        CCardNode* sword = swordRow[i];
        // An arriving card still has the 1.1 scale from findSword and must shrink back to
        // cardScale_.
        if (scale) {
            sword->runAction(
                engine::Spawn::create(engine::ScaleTo::create(0.1f, cardScale_),
                                      engine::MoveTo::create(0.1f, Vec2(slot.x, slot.y)),
                                      engine::RotateTo::create(0.1f, slot.rotation)));
        } else {
            sword->runAction(
                engine::Spawn::create(engine::MoveTo::create(0.1f, Vec2(slot.x, slot.y)),
                                      engine::RotateTo::create(0.1f, slot.rotation)));
        }
    }
}

void CMainGameLayer::flyawaySword(engine::Node* node) {
    auto* card = dynamic_cast<CCardNode*>(node);
    if (card == nullptr) {
        engine::log("CMainGameLayer::flyawaySword card is not a CCardSprite.");
        return;
    }
    const int i = getSwordIdx(card->value);
    if (i < 0) {
        // The row holds this number already (a level file may place sword 1 while the player has
        // it): the find is kept in the profile, but the row shows each number once.
        engine::log("CMainGameLayer::flyawaySword sword %d is in the row already.", card->value);
        card->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
        return;
    }
    // Inserting comes first, so that index i already means the new card and those to its right
    // have moved up by one.
    swordRow.insert(swordRow.begin() + i, card);
    settleSwords(static_cast<size_t>(i), true);
}

void CMainGameLayer::moveSwordCard(engine::Node* node) {
    auto* card = dynamic_cast<CCardNode*>(node);
    if (card == nullptr) {
        engine::log("CMainGameLayer::moveSwordCard card is not a CCardSprite");
        return;
    }
    auto it = std::find(swordRow.begin(), swordRow.end(), card);
    if (it == swordRow.end()) {
        return; // spent already
    }
    const size_t b = static_cast<size_t>(it - swordRow.begin());
    swordRow.erase(it);
    // After the erase, index b holds the next sword, so the gap closes from there. If the last one
    // left, the loop does nothing.
    settleSwords(b, false);
    Singleton<CUserData>::instance()->DelSwordCard(card->value);

    card->setLocalZOrder(nextTopZ++);
    const Vec2 from = card->getPosition();
    engine::BezierConfig curve;
    curve.controlPoint_1 = Vec2(from.x + 40.f, from.y + 150.f);
    curve.controlPoint_2 = Vec2(winSize_.width / 2.f + 180.f, 100.f);
    curve.endPosition = foundationPos;
    // The callback sits behind the curve in the inner sequence, so foundationCard changes on
    // landing, not at take-off.
    card->runAction(engine::Spawn::create(
        engine::RotateTo::create(0.5f, 0.f),
        engine::Sequence::create(
            engine::BezierTo::create(0.5f, curve),
            engine::CallFuncN::create([this](engine::Node* n) { moveSwordCard2Deck(n); }))));
}

void CMainGameLayer::moveSwordCard2Deck(engine::Node* node) {
    auto* card = dynamic_cast<CCardNode*>(node);
    if (card == nullptr) {
        engine::log("CMainGameLayer::moveSwordCard2Deck card is not a CCardNode");
        return;
    }
    foundationCard = card;
}
