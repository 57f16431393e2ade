/*
 * Runs the obstacles of the table and the extra deck cards. A rock, snow or red snow cover breaks
 * only when its condition holds (hammer found, ice gone, red ice gone) and nothing lies on the
 * card. Whichever of the two comes last triggers it: either the uncovering in eraseFloatCard or
 * the pass in smashRock, iceClear or redIceClear, and both end in turnOverCard. Bats bring the
 * extra cards, and incomingCards counts those still on their way.
 */
#include "table/CMainGameLayer.h"

#include "audio/MusicManager.h"
#include "common/RandomFraction.h"
#include "common/Singleton.h"
#include "data/CardType.h"
#include "effects/LwFadeInOutMoveScale.h"
#include "effects/XpGameEffect.h"
#include "effects/XpParticleExplosion.h"
#include "menus/XpButton.h"
#include "table/CCardNode.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

using engine::Vec2;

namespace {

constexpr int kNoticeZ = 200;
constexpr int kHammerZ = 220;
constexpr int kBatZ = 300;

MusicManager* music() {
    return Singleton<MusicManager>::instance();
}

} // namespace

// --- covers ----------------------------------------------------------------------------------

void CMainGameLayer::turnOverCard(CCardNode* card) {
    const bool intact = brokenCovers.count(card->index) == 0;
    switch (card->prop) {
    case PROP_ROCK:
        // Leaving here records nothing in brokenCovers, so the rock keeps its cover and smashRock
        // can still open it later.
        if (!hammerFound) {
            return;
        }
        // The strike can reach a rock twice (uncovered, then the pass over the rocks): it breaks
        // once.
        if (intact) {
            showStoneExplosion(card->getPosition(), card->getLocalZOrder());
        }
        break;
    case PROP_SNOW:
        // While ice is left the card stays closed although nothing covers it any more; iceClear
        // comes back for it.
        if (!isIceClear()) {
            return;
        }
        if (intact) {
            showSnowExplosion(card->getPosition(), card->getLocalZOrder());
        }
        break;
    case PROP_RED_SNOW:
        if (!isRedIceClear()) {
            return;
        }
        if (intact) {
            showRedSnowExplosion(card->getPosition(), card->getLocalZOrder());
        }
        break;
    default:
        break;
    }
    if (card->prop == PROP_ROCK || card->prop == PROP_SNOW || card->prop == PROP_RED_SNOW) {
        brokenCovers.insert(card->index);
        card->ClearPropSprite();
    }
    // A second flip started before the first reaches its half-way point would undo it and leave
    // the card face down for good.
    if (!card->isFront && !card->IsTurning()) {
        card->TurnOver(0.5f);
    }
}

void CMainGameLayer::iceClear() {
    // The caller has already brought iceCount to 0, which turnOverCard checks. The walk uses a
    // copy so that a change to tableCards cannot break the iteration.
    for (CCardNode* card : std::list<CCardNode*>(tableCards)) {
        // Snow cards still under others are left out; eraseFloatCard opens them when their last
        // covering card goes, as the ice is gone by then.
        if (card->prop == PROP_SNOW && card->coverCount < 1) {
            turnOverCard(card);
        }
    }
    music()->PlayIceClear();
    showNotice("effect/ice-cleared.png");
}

void CMainGameLayer::redIceClear() {
    // Same pass as iceClear, for red snow and redIceCount, but without a notice.
    for (CCardNode* card : std::list<CCardNode*>(tableCards)) {
        if (card->prop == PROP_RED_SNOW && card->coverCount < 1) {
            turnOverCard(card);
        }
    }
    music()->PlayIceClear();
}

void CMainGameLayer::showNotice(const char* file) {
    engine::Sprite* notice = engine::Sprite::create(file);
    notice->setPosition(winSize_.width / 2.f, winSize_.height / 2.f);
    addChild(notice, kNoticeZ);
    notice->runAction(engine::Sequence::create(LwFadeInOutMoveScale::create(1.0f, Vec2(0, 0), 1.2f),
                                               engine::RemoveSelf::create()));
}

// --- bursts ----------------------------------------------------------------------------------

void CMainGameLayer::showBurst(const Vec2& position, int z, const char* texture) {
    XpParticleExplosion* burst = XpParticleExplosion::create();
    if (burst == nullptr) {
        return;
    }
    burst->setTexture(engine::TextureCache::getInstance()->addImage(texture));
    burst->setPosition(position);
    // Nobody keeps a pointer to the burst, so it has to remove itself when its particles are done.
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, z);
}

void CMainGameLayer::showPlantExplosion(const Vec2& position, int z) {
    static const char* const kLeaves[] = {"effect/leave-1.png", "effect/leave-2.png",
                                          "effect/leave-3.png", "effect/leave-4.png"};
    const float f = randomFraction();
    // Four equal quarters: 0.6 is not below 0.5 but is below 0.75, so it picks index 2, the third
    // texture.
    showBurst(position, z, kLeaves[f < 0.25f ? 0 : f < 0.5f ? 1 : f < 0.75f ? 2 : 3]);
    music()->PlayGrassCrack();
}

void CMainGameLayer::showIceExplosion(const Vec2& position, int z) {
    static const char* const kShards[] = {"effect/ice-particle1.png", "effect/ice-particle2.png",
                                          "effect/ice-particle3.png", "effect/ice-particle4.png"};
    const float f = randomFraction();
    showBurst(position, z, kShards[f < 0.25f ? 0 : f < 0.5f ? 1 : f < 0.75f ? 2 : 3]);
    music()->PlayIceCrack();
}

void CMainGameLayer::showRedIceExplosion(const Vec2& position, int z) {
    static const char* const kShards[] = {"effect/rice-particle1.png", "effect/rice-particle2.png",
                                          "effect/rice-particle3.png", "effect/rice-particle4.png"};
    const float f = randomFraction();
    showBurst(position, z, kShards[f < 0.25f ? 0 : f < 0.5f ? 1 : f < 0.75f ? 2 : 3]);
    music()->PlayIceCrack();
}

void CMainGameLayer::showStoneExplosion(const Vec2& position, int z) {
    showBurst(position, z,
              randomFraction() < 0.5f ? "effect/stone-particle1.png"
                                      : "effect/stone-particle2.png");
    music()->PlayRockCrack();
}

void CMainGameLayer::showSnowExplosion(const Vec2& position, int z) {
    const float f = randomFraction();
    showBurst(position, z,
              f < 0.33f   ? "effect/snow-1.png"
              : f < 0.67f ? "effect/snow-2.png"
                          : "effect/snow-3.png");
    music()->PlaySnowCrack();
}

void CMainGameLayer::showRedSnowExplosion(const Vec2& position, int z) {
    showBurst(position, z,
              randomFraction() < 0.5f ? "effect/red_snow_particle1.png"
                                      : "effect/red_snow_particle2.png");
    music()->PlaySnowCrack();
}

// --- the hammer ------------------------------------------------------------------------------

void CMainGameLayer::findHammer(CCardNode* card) {
    // Set before the animation, so a rock uncovered while the hammer is still fading opens at once
    // through turnOverCard. Rocks that already lay free wait for smashRock.
    hammerFound = true;
    // Holds back checkTableCleared. The hammer card has already left tableCards, so without this
    // count a table emptied by it would end the level before the strike scores.
    ++pendingStrikes;
    card->setLocalZOrder(kHammerZ);
    // The strike lands after 0.5 s of growing and 0.2 s of fading, 0.7 s in all.
    card->runAction(engine::Sequence::create(
        engine::ScaleBy::create(0.5f, 2.f), engine::FadeOut::create(0.2f),
        engine::CallFuncN::create([this](engine::Node* n) { smashRock(n); })));
    music()->PlayFindHammer();
    showNotice("effect/hammer-found.png");
}

void CMainGameLayer::smashRock(engine::Node* node) {
    engine::log("CMainGameLayer::smashRock erase float card");
    auto* card = dynamic_cast<CCardNode*>(node);
    if (card == nullptr) {
        return;
    }
    // This runs inside the card's own action: keep it until the frame's pool drains.
    card->retain();
    card->autorelease();
    // The hammer card may itself cover others. It has to uncover them before it goes, and its
    // position is still needed if it turns out to be a bottom card.
    eraseFloatCard(card);
    card->removeFromParentAndCleanup(true);
    for (CCardNode* rock : std::list<CCardNode*>(tableCards)) {
        // Only free rocks break now. One that is still covered opens in turnOverCard when it is
        // uncovered, because hammerFound stays set.
        if (rock->prop == PROP_ROCK && rock->coverCount <= 0) {
            turnOverCard(rock);
        }
    }
    // Lowered only after eraseFloatCard and the rocks, so checks made during the strike cannot end
    // the level early. With one strike pending and an empty table, the count reaches 0 here and
    // the next line ends the level.
    --pendingStrikes;
    checkTableCleared();
}

// --- extra deck cards ------------------------------------------------------------------------

void CMainGameLayer::flyCard() {
    if (endButton != nullptr) {
        endButton->setVisible(false);
    }
    music()->PlayBatFly();
    // Until this is back at 0, deck taps draw nothing and checkHelp leaves the hints alone.
    incomingCards = kExtraCards;
    for (int i = 0; i < kExtraCards; ++i) {
        // Each bat starts at a random x, 200 above the top edge of the screen.
        const Vec2 from(winSize_.width * randomFraction(), winSize_.height + 200.f);
        XpGameEffect::FlyBat(
            this, from, deckPos, 0.3f * static_cast<float>(i), 2.5f, [this] { flyBatEnd(); },
            kBatZ);
    }
}

void CMainGameLayer::flyBatEnd() {
    music()->PlayBatToCard();
    // With five cards due, the first bat to land gives place 0 and the last gives place 4.
    const Vec2 p = GetDeckCardPosi(kExtraCards - incomingCards);
    if (engine::ParticleSystemQuad* smoke =
            engine::ParticleSystemQuad::create("effect/smoke.plist")) {
        smoke->setPosition(p);
        smoke->setAutoRemoveOnFinish(true);
        addChild(smoke, kBatZ);
    }
    // Truncation gives suits 0 to 3 and ranks 1 to 13 for a fraction below 1: 0.99 becomes 3.96
    // and 13.87, so suit 3 and rank 13.
    const int suit = static_cast<int>(randomFraction() * 4.f);
    int rank = static_cast<int>(randomFraction() * 13.f + 1.f);
    // The last card is not random. It gets the rank after that of the first uncovered table card,
    // wrapping at the end: with 13 ranks, 5 gives 6 and 13 gives 1. Being pushed last, it is also
    // the next one drawn. If no card is uncovered, the random rank stays.
    if (incomingCards == 1) {
        for (CCardNode* card : tableCards) {
            if (card->coverCount == 0) {
                rank = card->value % kRanksPerSuit + 1;
                break;
            }
        }
    }
    CCardNode* card = CCardNode::create(static_cast<CardType>(suit), rank);
    if (card != nullptr) {
        card->setScale(cardScale_);
        card->SetFront(false);
        card->setAnchorPoint(Vec2(0.5f, 0.5f));
        card->setPosition(p);
        addChild(card, 200);
        deckCards.push_back(card);
    }
    // Counted down even when no card could be made, otherwise the deck would stay closed to taps.
    incomingCards -= 1;
    showDeckCount();
}
