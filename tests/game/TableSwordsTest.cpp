/*
 * Checks the row of swords a player holds: how a found sword joins it, how one is spent, and how a
 * full row fits on the screen. Each test deals a small table, acts on it with taps or drags, then
 * advances the clock before reading the row, because swords reach their places only after a
 * flight. The saved list in the user data and the row on the table are compared separately, since
 * the first changes at once and the second later.
 */
#include "TableFixture.h"

#include "data/CardType.h"

namespace {

// Keeps the row's own order, so comparing the result with a list checks the sorting as well as
// which swords are held.
std::vector<int> rowNumbers(const CMainGameLayer* table) {
    std::vector<int> numbers;
    for (CCardNode* sword : table->swordRow) {
        numbers.push_back(sword->value);
    }
    return numbers;
}

// Compares positions exactly, so call it only once the swords have stopped moving. An empty row
// passes without a single check, which is why callers compare rowNumbers first.
void expectAtPlaces(const CMainGameLayer* table) {
    for (size_t i = 0; i < table->swordRow.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row position " << i);
        const SwordSlot& slot = table->swordSlots[i];
        EXPECT_EQ(table->swordRow[i]->getPosition(), engine::Vec2(slot.x, slot.y));
        EXPECT_FLOAT_EQ(table->swordRow[i]->getRotation(), slot.rotation);
    }
}

} // namespace

TEST_F(TableTest, AFoundSwordIsSavedAtOnceSortedIntoTheRowAndSpentAsAWildCard) {
    // Sword 1 (a level file's sword) lies under card 2; the player holds 3 and 9.
    ASSERT_NE(deal({{500, 300, 201}, {500, 330, 2}, {200, 300, 4}, {800, 300, 11}}, {1, 12}, 1, 0,
                   {3, 9}),
              nullptr);
    EXPECT_EQ(rowNumbers(table), (std::vector<int>{3, 9}));
    EXPECT_TRUE(card(1)->isFront);

    // The 2 fits the Ace on the foundation, and playing it uncovers the sword.
    tapCard(2);
    EXPECT_EQ(Singleton<CUserData>::instance()->GetSwordCards(), (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(card(1), nullptr) << "a sword leaves the table as it is uncovered";
    EXPECT_EQ(effectsPlayed("sound/sword_found.mp3"), 1);
    harness->advance(0.8f);
    EXPECT_EQ(rowNumbers(table), (std::vector<int>{1, 3, 9}));
    expectAtPlaces(table);

    // Spend sword 3: 9 slides down to place 1 and the foundation becomes 3.
    const auto point = TablePointFinder::swordPoint(*table, 1);
    // The argument 1 above is a place in the row, not a sword's number: in {1, 3, 9} it picks the
    // 3. Stopping here on an empty result keeps the dereference below valid.
    ASSERT_TRUE(point.has_value());
    harness->tap(*point);
    EXPECT_EQ(effectsPlayed("sound/use-wildcard.mp3"), 1);
    harness->advance(0.7f);
    EXPECT_EQ(foundation(), 3);
    EXPECT_EQ(table->foundationCard->type, CARD_TYPE_SWORD);
    EXPECT_EQ(Singleton<CUserData>::instance()->GetSwordCards(), (std::vector<int>{1, 9}));
    EXPECT_EQ(rowNumbers(table), (std::vector<int>{1, 9}));
    expectAtPlaces(table);
    // The 1 comes from the 2 played earlier; the sword neither adds to the run nor resets it.
    EXPECT_EQ(table->comboCount, 1) << "a wild card does not end the run";

    tapCard(3);
    EXPECT_EQ(foundation(), 4);
    EXPECT_EQ(table->comboCount, 2);
}

TEST_F(TableTest, ASwordTheRowHoldsAlreadyIsKeptButNotShownTwice) {
    // The 11 stays behind, so the table is not cleared when the sword leaves it.
    ASSERT_NE(deal({{500, 300, 201}, {500, 330, 2}, {800, 300, 11}}, {1}, 1, 0, {1}), nullptr);
    tapCard(2);
    harness->advance(1.5f);
    EXPECT_EQ(Singleton<CUserData>::instance()->GetSwordCards(), (std::vector<int>{1}));
    EXPECT_EQ(rowNumbers(table), (std::vector<int>{1}));
    // Counts the table's children rather than swordRow, so a second sword node left in the scene
    // would show even if the row did not list it.
    int swordsOnScreen = 0;
    for (engine::Node* child : table->getChildren()) {
        auto* node = dynamic_cast<CCardNode*>(child);
        swordsOnScreen += node != nullptr && node->type == CARD_TYPE_SWORD;
    }
    EXPECT_EQ(swordsOnScreen, 1);
}

TEST_F(TableTest, DraggingAcrossTheRowChoosesTheSwordUnderTheFingerWhenItLifts) {
    ASSERT_NE(deal({{500, 300, 9}}, {1}, 1, 0, {4, 8}), nullptr);
    const auto first = TablePointFinder::swordPoint(*table, 0);
    const auto second = TablePointFinder::swordPoint(*table, 1);
    ASSERT_TRUE(first && second);
    // The drag starts on the 4 and lifts on the 8, so a foundation of 8 shows that the lifting
    // point decides.
    harness->drag(*first, *second, 4);
    harness->advance(0.7f);
    EXPECT_EQ(foundation(), 8);
    EXPECT_EQ(rowNumbers(table), (std::vector<int>{4}));

    // Lifting away from the row spends nothing.
    harness->drag(*first, engine::Vec2(500, 500), 4);
    harness->advance(0.7f);
    EXPECT_EQ(rowNumbers(table), (std::vector<int>{4}));
    EXPECT_EQ(foundation(), 8);
}

// A full row of thirteen stands wholly on the screen, clear of the foundation, at every design
// size: the fan used to lean on the bottom edge with half of each card below it, and ran off the
// right edge of the narrow screens.
TEST_F(TableTest, AFullSwordRowStandsWhollyOnScreenAtEveryDesignSize) {
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (const engine::Size design : {engine::Size(960, 640), engine::Size(1136, 640),
                                      engine::Size(1386, 640), engine::Size(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << design.width << "x" << design.height);
        ASSERT_NE(deal({{500, 300, 5}}, {1, 2}, 1, 0, all, design), nullptr);
        ASSERT_EQ(table->swordRow.size(), 13u);
        float foundationRight = 0.f;
        harness->walk([&](engine::Node* node) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite != nullptr && sprite->getTexture() != nullptr &&
                sprite->getTexture()->getKey().find("ui/right_deck.png") != std::string::npos) {
                foundationRight = sprite->getBoundingBox().getMaxX();
            }
        });
        // Still zero if no sprite with that texture was found, which would make the left-hand
        // limit below meaningless.
        ASSERT_GT(foundationRight, 0.f);
        for (CCardNode* sword : table->swordRow) {
            const engine::Size size = sword->getContentSize();
            for (const engine::Vec2 corner :
                 {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                  engine::Vec2(size.width, size.height)}) {
                // The swords are turned, so each corner is converted to screen coordinates; with
                // all four inside the limits, the whole card is.
                const engine::Vec2 p = sword->convertToWorldSpace(corner);
                EXPECT_GE(p.x, foundationRight) << "sword " << sword->value;
                EXPECT_LE(p.x, design.width) << "sword " << sword->value;
                EXPECT_GE(p.y, 0.f) << "sword " << sword->value;
                EXPECT_LE(p.y, 180.f) << "below the table's cards: sword " << sword->value;
            }
        }
        // The casts keep decimals out of the name: 960 x 640 gives sword-row-960x640.png.
        harness->saveFrame("sword-row-" + std::to_string(int(design.width)) + "x" +
                           std::to_string(int(design.height)) + ".png");
    }
}
