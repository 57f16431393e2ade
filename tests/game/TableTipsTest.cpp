#include "TableFixture.h"

#include "data/CardType.h"
#include "data/LanguageCfg.h"
#include "dialogs/MainGameMoreLayer.h"
#include "effects/XpBonusSprite.h"
#include "table/TableTips.h"
#include "table/TipPlate.h"

#include "engine/ui/Text.h"

namespace {

std::string shownTip(GameHarness& h) {
    auto* text = h.find<engine::ui::Text>("tipText");
    return text != nullptr ? text->getString() : "";
}

std::string line(Tip tip) {
    return Singleton<LanguageCfg>::instance()->getLocalizationString(tipTextKey(tip));
}

// The level the tests deal: an iced 5 and a snowed 9 lying on nothing, a plain 3.
const std::vector<FixtureCard> kIceAndSnow = {
    {300, 300, 5, PROP_CODE_ICE}, {700, 300, 9, PROP_CODE_SNOW}, {500, 450, 3}};

} // namespace

// The first table shows, one after another, the multiplier and each obstacle kind it holds;
// each is remembered at once, so a restart shows none of them again.
TEST_F(TableTest, TipsComeOneAtATimeOnceAndAreRememberedAcrossARestart) {
    ASSERT_NE(deal(kIceAndSnow, {1, 2}), nullptr);
    ASSERT_NE(table->tips, nullptr);
    EXPECT_EQ(harness->find<TipPlate>(), nullptr) << "not over the start banner";
    harness->advance(TableTips::kStartDelay + 0.2f);
    EXPECT_EQ(shownTip(*harness), line(Tip::Multiplier));
    EXPECT_EQ(table->tips->waiting(), 2u);
    harness->advance(TipPlate::kShowSeconds + 2.f * TipPlate::kFadeSeconds + 0.1f);
    EXPECT_EQ(shownTip(*harness), line(Tip::Ice));
    harness->advance(TipPlate::kShowSeconds + 2.f * TipPlate::kFadeSeconds + 0.1f);
    EXPECT_EQ(shownTip(*harness), line(Tip::Snow));
    for (Tip tip : {Tip::Multiplier, Tip::Ice, Tip::Snow}) {
        EXPECT_TRUE(harness->profile().reload()->IsTipSeen(tip)) << tipProfileKey(tip);
    }
    EXPECT_FALSE(harness->profile().reload()->IsTipSeen(Tip::Rock));

    // The same profile, read afresh by a new table: nothing more to say.
    CUserData* user = harness->profile().reload();
    ASSERT_TRUE(user->IsTipSeen(Tip::Ice));
    writeLevel(2, kIceAndSnow, {1, 2});
    harness->runScene(CMainGameLayer::createScene(2, 0, false));
    harness->advance(1.5f);
    table = harness->find<CMainGameLayer>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(harness->find<TipPlate>(), nullptr);
}

// A tip never costs a play: a finger on its plate puts it away and plays the card beneath.
TEST_F(TableTest, ATipTakesNoTouchFromTheCardsBeneath) {
    ASSERT_NE(deal({{500, 150, 2}}, {1, 3}), nullptr);
    harness->advance(TableTips::kStartDelay + 0.4f);
    auto* plate = harness->find<TipPlate>();
    ASSERT_NE(plate, nullptr);
    // Under the multiplier at the top right, pointing up at it, inside the window.
    EXPECT_FALSE(plate->isPointingDown());
    const engine::Rect box = plate->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0.f);
    EXPECT_LE(box.getMaxX(), 1024.f);
    EXPECT_LE(box.getMaxY(), table->bonusSprite->getBoundingBox().getMinY());
    harness->saveFrame("tip-multiplier.png");

    // Move the plate over the card and tap there.
    plate->setPosition(card(1)->getPosition());
    tapCard(1);
    EXPECT_EQ(foundation(), 2);
    harness->advance(0.5f);
    EXPECT_EQ(harness->find<TipPlate>(), nullptr);
}

// The out-of-cards offer says what it is, the first time only.
TEST_F(TableTest, TheOfferExplainsItselfTheFirstTimeOnly) {
    ASSERT_NE(deal({{500, 300, 9}}, {1}), nullptr);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        MainGameMoreLayer* offer = MainGameMoreLayer::create(table, 1);
        table->addChild(offer, CMainGameLayer::kDialogZ);
        harness->advance(1.1f);
        auto* tip = harness->find<engine::ui::Text>("moreTip");
        if (time == 0) {
            ASSERT_NE(tip, nullptr);
            EXPECT_EQ(tip->getString(), line(Tip::Offer));
            EXPECT_TRUE(harness->profile().reload()->IsTipSeen(Tip::Offer));
            harness->saveFrame("tip-offer.png");
        } else {
            EXPECT_EQ(tip, nullptr);
        }
        offer->removeFromParentAndCleanup(true);
    }
}

// Tips about what the deal brought: a sword card, every obstacle kind, and nothing seen twice.
TEST_F(TableTest, EachObstacleKindAndASwordCardHaveTheirOwnTip) {
    const struct {
        int code;
        Tip tip;
    } kinds[] = {{PROP_CODE_ROCK, Tip::Rock},      {PROP_CODE_ICE, Tip::Ice},
                 {PROP_CODE_SNOW, Tip::Snow},      {PROP_CODE_IVY, Tip::Ivy},
                 {PROP_CODE_RED_ICE, Tip::RedIce}, {PROP_CODE_RED_SNOW, Tip::RedSnow}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(tipProfileKey(kind.tip));
        harness.reset();
        harness = std::make_unique<GameHarness>(1024, 768);
        Singleton<CUserData>::instance()->SetTipSeen(Tip::Multiplier);
        writeLevel(1, {{500, 300, 5, kind.code}, {500, 450, 3}}, {1, 2});
        harness->runScene(engine::Scene::create(), engine::Size(1024, 768));
        harness->runScene(CMainGameLayer::createScene(1, 0, false));
        harness->advance(1.3f + TableTips::kStartDelay);
        EXPECT_EQ(shownTip(*harness), line(kind.tip));
        EXPECT_NE(line(kind.tip), tipTextKey(kind.tip)) << "a line in the language file";
    }
    // A sword the level file places.
    harness.reset();
    harness = std::make_unique<GameHarness>(1024, 768);
    Singleton<CUserData>::instance()->SetTipSeen(Tip::Multiplier);
    writeLevel(1, {{500, 300, 201}, {500, 330, 3}}, {1, 2});
    harness->runScene(engine::Scene::create(), engine::Size(1024, 768));
    harness->runScene(CMainGameLayer::createScene(1, 0, false));
    harness->advance(1.3f + TableTips::kStartDelay);
    EXPECT_EQ(shownTip(*harness), line(Tip::Sword));
    harness->saveFrame("tip-sword.png");
}
