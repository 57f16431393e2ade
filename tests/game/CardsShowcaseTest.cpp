/*
 * Builds a scene of cards, counters, buttons and flying effects with the game's own factories,
 * runs it for 18 frames and saves the picture. Before saving it checks that the chosen moment
 * really shows a card past the middle of its flip and a visible hint. One pixel is then sampled,
 * so a picture without the ace's bright face fails.
 */
#include "data/CardType.h"
#include "effects/XpBonusSprite.h"
#include "effects/XpGameEffect.h"
#include "effects/XpGoldChestSprite.h"
#include "effects/XpScoreSprite.h"
#include "menus/PpButton.h"
#include "menus/XpButton.h"
#include "support/GameHarness.h"
#include "table/CCardNode.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>

// One frame of the table's pieces together, to look at: cards face up, face down, mid-flip and
// hinted, the head-up display, a combo caption, a coin and a score spark in flight.
TEST(CardsShowcase, SavesAFrameOfCardsHudAndFlyingEffects) {
    GameHarness h(1136, 640);
    engine::Scene* scene = engine::Scene::create();
    h.runScene(scene);
    const float W = 1136, H = 640, s = 0.9f;

    engine::Sprite* bg = engine::Sprite::create("theme/bg2.png");
    bg->setPosition(W / 2, H / 2);
    bg->setScale(W / 1024);
    scene->addChild(bg);

    struct Deal {
        CardType type;
        int value;
        float x, y, rotation;
        bool front;
    };
    const Deal deals[] = {
        {CARD_TYPE_SUIT_0, 1, 330, 330, -8, true}, {CARD_TYPE_SUIT_2, 12, 450, 340, 0, true},
        {CARD_TYPE_SUIT_1, 7, 570, 350, 6, false}, {CARD_TYPE_SUIT_3, 13, 690, 340, 0, false},
        {CARD_TYPE_SWORD, 5, 810, 330, 10, true},  {CARD_TYPE_HAMMER, 1, 930, 330, -4, true},
    };
    // Plain pointers in the order of the deals, so that later steps can pick a card by its index.
    std::vector<CCardNode*> cards;
    for (const Deal& d : deals) {
        CCardNode* card = CCardNode::create(d.type, d.value);
        ASSERT_NE(card, nullptr);
        card->setScale(s);
        card->setPosition(d.x, d.y);
        card->setRotation(d.rotation);
        card->SetFront(d.front);
        scene->addChild(card);
        cards.push_back(card);
    }
    // This card was dealt face down, so turning it brings the front up; half of the 0.5 s flip is
    // over at 0.25 s.
    cards[3]->TurnOver(0.5f); // caught just past the half-way point below
    cards[1]->ShowHint();

    XpScoreSprite* score = XpScoreSprite::create();
    score->setAnchorPoint({0.5f, 1});
    score->setPosition(W / 2, H);
    score->AddScore(120);
    score->updateLabel();
    scene->addChild(score);
    XpBonusSprite* bonus = XpBonusSprite::create();
    bonus->setAnchorPoint({1, 1});
    bonus->setScale(0.9f);
    bonus->setRotation(6);
    bonus->setPosition(W, H);
    scene->addChild(bonus);
    bonus->AddBonus(0.2f);
    XpGoldChestSprite* chest = XpGoldChestSprite::create(200);
    chest->setPosition(100, 100);
    scene->addChild(chest);

    XpButton* pause = XpButton::create([] {}, "menu", 32);
    pause->setScale(s);
    pause->setAnchorPoint({0, 0});
    pause->setPosition(0, 0);
    scene->addChild(pause, 200);
    PpButton* play = PpButton::createWithText([] {}, "ui/video.png", "Video");
    play->setPosition(W - 120, 90);
    // Disabled so that the picture shows this state next to the enabled pause button.
    play->setEnabled(false);
    scene->addChild(play, 200);

    // A fixed seed makes std::rand() repeat its sequence, so effects that draw from it look alike
    // in each run.
    std::srand(2);
    XpGameEffect::FlyGold(
        scene, [] {}, {930, 330}, {100, 130}, 200);
    XpGameEffect::FlyScore(
        scene, [] {}, {450, 340}, {W / 2, H - 60}, 200);
    XpGameEffect::ShowComboNum(scene, {W / 2, H / 2 + 100}, 200, 3);

    // Tied to the flip time above: 17 / 60 is about 0.28 s, shortly after the half-way point.
    // Changing either number can break the next two checks.
    h.frames(1 + 17); // 0.28 s in
    EXPECT_TRUE(cards[3]->isFront);
    // With the front already up, an angle above 45 degrees shows that the turn is still under way.
    EXPECT_GT(cards[3]->getRotation3D().y, 45);
    EXPECT_NE(cards[1]->hintSprite->getOpacity(), 0);

    const std::string path = h.saveFrame("cards-showcase.png");
    EXPECT_FALSE(path.empty());
    // The face-up ace shows its white face at its centre, not the table behind it.
    const uint32_t face = h.pixel(330, 640 - 330 - 40);
    // Adds the three 8-bit colour channels. White gives 765, and more than 600 needs an average
    // above 200 for each.
    EXPECT_GT((face >> 16 & 0xff) + (face >> 8 & 0xff) + (face & 0xff), 600u);
}
