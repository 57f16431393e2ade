#include "support/GameHarness.h"

#include "Players.h"
#include "app/TableLinePlayer.h"
#include "common/Singleton.h"
#include "data/CLevel.h"
#include "data/CUserData.h"
#include "data/CardType.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

CLevel levelFile(int n) {
    CLevel file;
    file.level = n;
    file.ParseLevelData();
    return file;
}

std::vector<levelgen::SolverMove> winningLine(const levelgen::TableModel& model) {
    return levelgen::solve(model).line;
}

// Whether the line leaves a card uncovered that its obstacle still holds face down.
bool holdsAnUncoveredCard(const levelgen::TableModel& model) {
    levelgen::TableState state = levelgen::initialState(model);
    auto holds = [&] {
        const uint64_t held = levelgen::heldCards(model, state) & ~model.specialMask;
        for (uint64_t rest = state.present & held; rest; rest &= rest - 1) {
            if ((model.cards[static_cast<size_t>(std::countr_zero(rest))].coveredBy &
                 state.present) == 0) {
                return true;
            }
        }
        return false;
    };
    bool held = holds();
    for (const levelgen::SolverMove& move : winningLine(model)) {
        if (move.kind == levelgen::SolverMove::Draw) {
            levelgen::drawCard(model, state);
        } else {
            levelgen::playCard(model, state, move.index - 1,
                               model.cards[static_cast<size_t>(move.index - 1)].value);
        }
        held = held || holds();
    }
    return held;
}

// A plain level, the first with open cards and the first with ivy, and for snow, rocks and red
// snow the first whose winning line leaves such a card uncovered while it is still held.
std::vector<int> levelsWithEveryObstacle(levelgen::DesignSize size) {
    std::vector<int> levels = {1};
    for (int prop : {PROP_OPEN, PROP_IVY, PROP_SNOW, PROP_ROCK, PROP_RED_SNOW}) {
        for (int n = 1; n <= 600; ++n) {
            const CLevel file = levelFile(n);
            bool has = false;
            for (const CCardInfo& card : file.cards) {
                has |= card.prop == prop;
            }
            const bool waits = prop == PROP_SNOW || prop == PROP_ROCK || prop == PROP_RED_SNOW;
            if (has && (!waits || holdsAnUncoveredCard(levelgen::buildTableModel(file, size)))) {
                levels.push_back(n);
                break;
            }
        }
    }
    return levels;
}

// The player models see a card's face exactly when the table shows it: played along a winning
// line, after every move the cards on the table and the faces turned up are the same on both.
TEST(PlayerViewTableTest, ThePlayersSeeTheFacesTheTableShows) {
    const levelgen::DesignSize size{1136, 640};
    const std::vector<int> levels = levelsWithEveryObstacle(size);
    ASSERT_EQ(levels.size(), 6u);
    for (int n : levels) {
        SCOPED_TRACE(testing::Message() << "level " << n);
        GameHarness harness(1136, 640);
        for (int number = 1; number <= 13; ++number) {
            Singleton<CUserData>::instance()->AddSwordCard(number); // so that no sword is dealt
        }
        harness.runScene(engine::Scene::create());
        harness.runScene(CMainGameLayer::createScene((n - 1) % 100 + 1, (n - 1) / 100, false));
        auto* table = harness.find<CMainGameLayer>();
        ASSERT_NE(table, nullptr);
        harness.advance(1.1f);

        const CLevel file = levelFile(n);
        const levelgen::TableModel model = levelgen::buildTableModel(file, size);
        const std::vector<LineMove> line = lineMovesOf(winningLine(model));
        ASSERT_FALSE(line.empty());
        TableLinePlayer player(harness.driver(), table);
        levelgen::TableState state = levelgen::initialState(model);
        for (size_t k = 0; k <= line.size(); ++k) {
            if (k > 0) {
                ASSERT_EQ(player.playSome(line, k), "");
                harness.advance(1.0f); // turns, the hammer's strike
                const LineMove& move = line[k - 1];
                if (move.kind == LineMove::Draw) {
                    levelgen::drawCard(model, state);
                } else {
                    const int card = move.index - 1;
                    levelgen::playCard(model, state, card,
                                       model.cards[static_cast<size_t>(card)].value);
                }
            }
            uint64_t onTable = 0, faceUp = 0;
            for (const CCardNode* card : table->tableCards) {
                onTable |= 1ull << (card->index - 1);
                faceUp |= card->isFront ? 1ull << (card->index - 1) : 0;
            }
            ASSERT_EQ(onTable, state.present) << "after move " << k;
            ASSERT_EQ(faceUp, levelgen::faceUpCards(model, state)) << "after move " << k;
        }
    }
}

} // namespace
