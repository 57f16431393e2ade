/*
 * Puts gold chest sprites on a test stage, changes the gold through the profile or the sprite's
 * own call, and reads back the label, the listeners on GoldsChanged and the bursts in the scene.
 * The chest listens to the profile only while it is on stage: creating it adds no listener,
 * entering adds one, and leaving or losing the scene removes it. A burst comes from
 * SetCallbackGold on a chest with a parent, not from a profile change.
 */
#include "StageFixture.h"

#include "data/CUserData.h"
#include "effects/LwBombExplosion.h"
#include "effects/XpGoldChestSprite.h"
#include "support/ScopedProfile.h"

#include "engine/scene/Label.h"

#include <gtest/gtest.h>

class XpGoldChestSpriteTest : public StageFixture {
protected:
    ScopedProfile profileStore;
    CUserData* profile = profileStore.load();

    // Looks at the scene's direct children only, so a burst counts only when it is added beside
    // the chest, not inside it.
    int bursts() const {
        int n = 0;
        for (const engine::Node* child : scene->getChildren()) {
            n += dynamic_cast<const LwBombExplosion*>(child) != nullptr;
        }
        return n;
    }
};

TEST_F(XpGoldChestSpriteTest, ShowsItsFigureBeforeEnteringAndFollowsTheProfileOnStage) {
    XpGoldChestSprite* chest = XpGoldChestSprite::create(200);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetGoldLabel()->getString(), "200");
    EXPECT_TRUE(profile->GoldsChanged.empty());

    chest->setPosition(100, 100);
    scene->addChild(chest);
    profile->SetGolds(350); // spent or earned elsewhere while the chest is shown
    EXPECT_EQ(chest->GetGold(), 350);
    EXPECT_EQ(chest->GetGoldLabel()->getString(), "350");
    EXPECT_EQ(bursts(), 0);

    // The scene may hold the last reference, so this one keeps the chest alive between removal and
    // the second addChild.
    chest->retain();
    chest->removeFromParent();
    profile->SetGolds(10); // off stage: not followed
    EXPECT_EQ(chest->GetGoldLabel()->getString(), "350");
    scene->addChild(chest);
    chest->release();
    profile->SetGolds(12);
    EXPECT_EQ(chest->GetGoldLabel()->getString(), "12");
}

TEST_F(XpGoldChestSpriteTest, CallbackGoldBurstsAboveTheChestOnlyWithAParent) {
    XpGoldChestSprite* loose = XpGoldChestSprite::create(0);
    loose->SetCallbackGold(3);
    EXPECT_EQ(loose->GetGoldLabel()->getString(), "3");
    EXPECT_EQ(bursts(), 0);

    XpGoldChestSprite* chest = XpGoldChestSprite::create(41);
    chest->setPosition(100, 100);
    scene->addChild(chest);
    chest->SetCallbackGold(42);
    EXPECT_EQ(chest->GetGoldLabel()->getString(), "42");
    ASSERT_EQ(bursts(), 1);
    // Relies on the burst being the child added last. It sits 30 above the chest: 100 + 30 = 130.
    auto* burst = dynamic_cast<LwBombExplosion*>(scene->getChildren().back());
    EXPECT_EQ(burst->getPositionX(), 100);
    EXPECT_EQ(burst->getPositionY(), 130);
    ASSERT_NE(burst->getTexture(), nullptr);
    EXPECT_EQ(burst->getTexture()->getKey(), "effect/2.png");
    startActions();
    // The last spark can start at 1 s and live until 3.5 s, so 3.6 s leaves a margin of 0.1 s.
    seconds(3.6f); // one second of sparks, each living at most 2.5 s
    EXPECT_EQ(bursts(), 0);
}

TEST_F(XpGoldChestSpriteTest, IsDisconnectedOnceTheTableSceneIsGone) {
    XpGoldChestSprite* chest = XpGoldChestSprite::create(5);
    scene->addChild(chest);
    EXPECT_EQ(profile->GoldsChanged.size(), 1u);

    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(2); // the old scene and its chest are released
    EXPECT_TRUE(profile->GoldsChanged.empty());
    profile->SetGolds(77); // must not reach the destroyed chest
    EXPECT_EQ(profile->GetGolds(), 77);
}
