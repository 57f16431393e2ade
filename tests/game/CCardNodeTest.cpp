/*
 * Checks the picture, the two sides, the turning and the hint of a single card on the stage that
 * StageFixture provides. A card holds a face sprite and a back sprite and shows one of them
 * according to isFront, which the turning actions change on their way. The tests start an action,
 * let a given number of frames or seconds pass and then look at the sprites, so the expected
 * values depend on the moment at which they are read.
 */
#include "StageFixture.h"

#include "table/CCardNode.h"

#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using engine::Vec3;

// For suits 0 to 3 the number in the name is type times 13 plus value, written with two digits:
// type 3, value 13 gives 52. A sword (201) takes its own file for each value, type 105 has one
// fixed picture, and an unknown type gives an empty name.
TEST(CCardNodeFileName, FollowsTheDeckNumbering) {
    struct Case {
        int type, value;
        const char* file;
    };
    const Case cases[] = {
        {0, 1, "cards/allCards_01.png"},
        {0, 9, "cards/allCards_09.png"},
        {0, 10, "cards/allCards_10.png"},
        {1, 1, "cards/allCards_14.png"},
        {3, 13, "cards/allCards_52.png"},
        {201, 7, "cards/sword-7.png"},
        {201, 13, "cards/sword-13.png"},
        {105, 1, "cards/card-klucz.png"},
        {4, 1, ""},
        {202, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCardNode::GetCardFileName(static_cast<CardType>(c.type), c.value), c.file)
            << c.type << "/" << c.value;
    }
}

class CCardNodeTest : public StageFixture {
protected:
    CCardNode* dealt(CardType type, int value) {
        CCardNode* card = CCardNode::create(type, value);
        scene->addChild(card);
        return card;
    }
};

TEST_F(CCardNodeTest, IsMadeFaceUpWithTheFaceSizeAndTheBackAboveTheFace) {
    CCardNode* card = dealt(CARD_TYPE_SUIT_2, 5);
    ASSERT_NE(card, nullptr);
    // Suit 2, value 5 is number 2 * 13 + 5 = 31.
    EXPECT_EQ(pictureOf(card->frontSprite), "cards/allCards_31.png");
    EXPECT_EQ(pictureOf(card->backSprite), "cards/revers-1.png");
    const engine::Size face = card->frontSprite->getContentSize();
    EXPECT_GT(face.width, 0);
    EXPECT_EQ(card->getContentSize().width, face.width);
    EXPECT_EQ(card->getContentSize().height, face.height);
    EXPECT_EQ(card->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(card->backSprite->getPosition().x, face.width / 2);
    ASSERT_EQ(card->getChildren().size(), 2u);
    EXPECT_EQ(card->getChildren()[1], card->backSprite); // drawn last
    EXPECT_TRUE(card->isFront);
    EXPECT_TRUE(card->frontSprite->isVisible());
    EXPECT_FALSE(card->backSprite->isVisible());
    EXPECT_EQ(card->coverCount, 0);
    EXPECT_EQ(card->prop, 0);
}

TEST_F(CCardNodeTest, TurnOverShowsTheFaceFromHalfWayAndKeepsTheInPlaneRotation) {
    // Starts with the back up and a tilt of -17 degrees, so the test can see both the change of
    // side and whether the tilt survives.
    CCardNode* card = dealt(CARD_TYPE_SUIT_0, 3);
    card->SetFront(false);
    card->setRotation(-17);
    card->TurnOver(0.5f);
    EXPECT_TRUE(card->IsTurning());

    startActions();
    frames(12); // 0.2 s: still the back, edging towards the edge
    EXPECT_FALSE(card->isFront);
    EXPECT_TRUE(card->backSprite->isVisible());
    EXPECT_LT(card->getRotation3D().y, -50);

    frames(3); // past 0.25 s: the face, coming in from the other edge
    EXPECT_TRUE(card->isFront);
    EXPECT_TRUE(card->frontSprite->isVisible());
    EXPECT_FALSE(card->backSprite->isVisible());
    // The y angle was below -50 with the back showing and is above 50 with the face showing. It
    // jumps across at the change of side and then runs down to 0.
    EXPECT_GT(card->getRotation3D().y, 50);

    // Brings the total to 35 frames, about 0.58 s, which is past the 0.5 s the turn takes.
    frames(20);
    EXPECT_FALSE(card->IsTurning());
    EXPECT_TRUE(card->isFront);
    EXPECT_FALSE(card->backSprite->isVisible());
    const Vec3 r = card->getRotation3D();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.z, -17);
}

TEST_F(CCardNodeTest, TurnFlyAwaySwapsTheSideOnceAndTurnsByTheAngleWhicheverSideIsUp) {
    for (bool startFront : {true, false}) {
        CCardNode* card = dealt(CARD_TYPE_SUIT_1, 12);
        card->SetFront(startFront);
        card->setRotation(10);
        card->TurnFlyAway(3.f, 240.f);
        // Each card gets its full 3 s from here. By then the side has changed from whichever one
        // it began with, y is back at 0, and z has gone from 10 by 240 to 250.
        startActions();
        seconds(3.f);
        EXPECT_EQ(card->isFront, !startFront);
        EXPECT_EQ(card->frontSprite->isVisible(), !startFront);
        EXPECT_EQ(card->backSprite->isVisible(), startFront);
        EXPECT_NEAR(card->getRotation3D().y, 0, 1e-3);
        EXPECT_NEAR(card->getRotation3D().z, 250, 1e-3);
    }
}

TEST_F(CCardNodeTest, ShowHintTwiceLeavesOnePulsingOutline) {
    CCardNode* card = dealt(CARD_TYPE_SUIT_3, 1);
    card->HideHint(); // nothing to hide
    EXPECT_EQ(card->getChildrenCount(), 2u);

    card->ShowHint();
    // Remembered so that the second ShowHint() can be seen to keep the same sprite and not build
    // another.
    engine::Sprite* outline = card->hintSprite;
    card->ShowHint();
    EXPECT_EQ(card->hintSprite, outline);
    EXPECT_EQ(childrenShowing(card, CCardNode::kHintFile), 2); // the outline and its first flash

    startActions();
    // One pulse lasts a second: full at 0.5 s, gone at 1 s. At 1.5 s the outline is full again,
    // while the flash stays at 0 because it does not repeat.
    seconds(0.5f);
    EXPECT_EQ(outline->getOpacity(), 255);
    EXPECT_EQ(card->hintFlashSprite->getOpacity(), 255);
    seconds(0.5f);
    EXPECT_EQ(outline->getOpacity(), 0);
    seconds(0.5f); // the outline keeps pulsing, the flash has done its one pulse
    EXPECT_EQ(outline->getOpacity(), 255);
    EXPECT_EQ(card->hintFlashSprite->getOpacity(), 0);

    card->HideHint();
    EXPECT_EQ(card->hintSprite, nullptr);
    EXPECT_EQ(card->hintFlashSprite, nullptr);
    EXPECT_EQ(childrenShowing(card, CCardNode::kHintFile), 0);
}

TEST_F(CCardNodeTest, SetCardNodeChangesOnlyTheFaceAndClearPropSpriteIsSafeTwice) {
    CCardNode* card = dealt(CARD_TYPE_SUIT_0, 7);
    card->SetFront(false);
    card->coverCount = 2;
    // The test attaches the prop itself, setting the field and adding the child, since
    // ClearPropSprite() has to undo both.
    card->propSprite = engine::Sprite::create("effect/ice.png");
    card->addChild(card->propSprite);

    // The face sprite is replaced by a new one, so a pointer to the old frontSprite must not be
    // kept across this call. The side showing and the cover count stay as they were.
    card->SetCardNode(CARD_TYPE_SWORD, 7);
    EXPECT_EQ(card->type, CARD_TYPE_SWORD);
    EXPECT_EQ(childrenShowing(card, "cards/allCards_07.png"), 0);
    EXPECT_EQ(pictureOf(card->frontSprite), "cards/sword-7.png");
    EXPECT_EQ(card->frontSprite->getParent(), card);
    EXPECT_FALSE(card->isFront);
    EXPECT_EQ(card->coverCount, 2);
    // Shows that the new face is wired to the card's side and not merely added as a child.
    card->SetFront(true);
    EXPECT_TRUE(card->frontSprite->isVisible());

    card->ClearPropSprite();
    card->ClearPropSprite();
    EXPECT_EQ(card->propSprite, nullptr);
    EXPECT_EQ(childrenShowing(card, "effect/ice.png"), 0);
}
