/*
 * Checks the score, bonus and combo displays on their own, without a game table. Score and bonus
 * are changed through their add methods, then the stored value, the label text and the smoke are
 * compared. The score's label waits for updateLabel(), while the bonus rewrites its label on each
 * add. Smoke is counted as particle systems: the score holds its own, the bonus puts it into its
 * parent.
 */
#include "StageFixture.h"

#include "effects/XpBonusSprite.h"
#include "effects/XpComboNumber.h"
#include "effects/XpScoreSprite.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <string>

class HudCountersTest : public StageFixture {
protected:
    // Looks at direct children only, so smoke placed in the parent isn't counted for the sprite
    // itself, nor the other way round.
    static int particleSystemsIn(const engine::Node* parent) {
        int n = 0;
        for (const engine::Node* child : parent->getChildren()) {
            n += dynamic_cast<const engine::ParticleSystem*>(child) != nullptr;
        }
        return n;
    }
};

TEST_F(HudCountersTest, ScoreCountsAtOnceButShowsOnlyOnUpdateWithSmokeAndAShake) {
    XpScoreSprite* score = XpScoreSprite::create();
    ASSERT_NE(score, nullptr);
    score->setPosition(568, 640);
    scene->addChild(score);
    EXPECT_EQ(score->getContentSize().width, 280); // the holder's size

    score->AddScore(10);
    score->AddScore(20);
    EXPECT_EQ(score->GetScore(), 30);
    EXPECT_EQ(score->GetScoreLabel()->getString(), "0");
    EXPECT_EQ(particleSystemsIn(score), 0);

    // Two adds followed by one update give a single puff of smoke and one jump from 0 to 30.
    score->updateLabel();
    EXPECT_EQ(score->GetScoreLabel()->getString(), "30");
    EXPECT_EQ(particleSystemsIn(score), 1);
    startActions();
    seconds(0.25f);
    // Halfway through the shake either coordinate may be the one that is off, so one difference is
    // enough.
    EXPECT_TRUE(score->getPositionX() != 568 || score->getPositionY() != 640);
    seconds(0.25f);
    EXPECT_EQ(score->getPositionX(), 568); // the shake puts it back
    EXPECT_EQ(score->getPositionY(), 640);

    // The score is already 30 here, so this add alone would pass the largest int; the next one
    // checks that a full score stays put.
    score->AddScore(2147483647);
    score->AddScore(10);
    EXPECT_EQ(score->GetScore(), 2147483647) << "the score stops at the top, never wraps";
}

TEST_F(HudCountersTest, BonusShowsOneDecimalAndSmokesBesideItselfOnlyWithAParent) {
    XpBonusSprite* loose = XpBonusSprite::create();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetLabel()->getString(), "1.0");
    EXPECT_FLOAT_EQ(loose->GetLabel()->getRotation(), -6);
    EXPECT_EQ(loose->GetLabel()->getPosition().x, 150);
    const size_t children = loose->getChildrenCount();
    loose->AddBonus(0.1f);
    EXPECT_EQ(loose->GetLabel()->getString(), "1.1");
    EXPECT_EQ(loose->getChildrenCount(), children); // no smoke anywhere

    XpBonusSprite* bonus = XpBonusSprite::create();
    bonus->setPosition(1136, 640);
    scene->addChild(bonus);
    // Five adds of 0.1 take the starting 1.0 to 1.5. Floats don't sum exactly, hence the tolerance
    // on the value, while the label rounds to one decimal.
    for (int i = 0; i < 5; ++i) {
        bonus->AddBonus(0.1f);
    }
    EXPECT_EQ(bonus->GetLabel()->getString(), "1.5");
    EXPECT_NEAR(bonus->GetBonus(), 1.5f, 1e-5);
    EXPECT_EQ(particleSystemsIn(scene), 5);
    // The newest smoke is the scene's last child, 150 left of and 78 below the bonus: 986, 562.
    const engine::Node* smoke = scene->getChildren().back();
    EXPECT_EQ(smoke->getPositionX(), 1136 - 150);
    EXPECT_EQ(smoke->getPositionY(), 640 - 78);
}

TEST_F(HudCountersTest, ComboCaptionIsSeventyPerDigitPlusTheComboPicture) {
    // One, two and three digits: with a picture w wide the captions measure 70 + w, 140 + w and
    // 210 + w.
    for (int n : {7, 12, 100}) {
        XpComboNumber* caption = XpComboNumber::create(n);
        ASSERT_NE(caption, nullptr);
        ASSERT_EQ(caption->getChildrenCount(), 3u);
        const float w = caption->getChildren()[0]->getContentSize().width;
        EXPECT_GT(w, 0);
        const float digits = static_cast<float>(std::to_string(n).size());
        EXPECT_EQ(caption->getContentSize().width, digits * 70 + w) << n;
        EXPECT_EQ(caption->getContentSize().height, 70);
        EXPECT_EQ(caption->getChildren()[1]->getPositionX(), w + 20);
        auto* number = dynamic_cast<engine::Label*>(caption->getChildren()[2]);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(n));
        EXPECT_EQ(number->getPositionX(), w + 40);
        EXPECT_TRUE(number->hasFont());
    }
}
