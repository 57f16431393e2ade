#pragma once

#include "support/GameHarness.h"
#include "support/TouchPlanner.h"

#include "Solver.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Plays a level's winning line on the real table through real taps, waiting frame by frame for
// what the line takes for granted: a card turning face up, the hammer's strike, a found sword
// reaching the row. Where the deal turned a planned card into a sword card, the sword is spent
// from the row at the card's turn; it sets the same number on the foundation.
class LinePlayer {
public:
    LinePlayer(GameHarness& harness, CMainGameLayer* table) : harness_(harness), table_(table) {}

    // "" when every move went as planned, else what went wrong.
    std::string play(const std::vector<SolverMove>& line) {
        for (size_t step = 0; step < line.size() && !table_->gameOver; ++step) {
            const std::string failure =
                line[step].kind == SolverMove::Draw ? draw() : playCard(line[step].index);
            if (!failure.empty()) {
                return "move " + std::to_string(step) + ": " + failure;
            }
        }
        if (!waitFor([&] { return table_->gameOver; }, kPatience)) {
            return "the table was not cleared: " + std::to_string(table_->tableCards.size()) +
                   " cards left";
        }
        return "";
    }

    int swordsSpent() const { return swordsSpent_; }

private:
    static constexpr float kPatience = 3.f;

    bool waitFor(const std::function<bool()>& ready, float seconds) {
        for (int frame = 0; !ready(); ++frame) {
            if (static_cast<float>(frame) / 60.f > seconds) {
                return false;
            }
            harness_.frames(1);
        }
        return true;
    }

    std::string draw() {
        if (!waitFor([&] { return table_->incomingCards == 0; }, kPatience)) {
            return "extra cards never arrived";
        }
        const size_t before = table_->deckCards.size();
        if (before == 0) {
            return "draw from an empty deck";
        }
        harness_.tap(TouchPlanner::deckPoint(*table_));
        return table_->deckCards.size() + 1 == before ? "" : "the deck did not deal";
    }

    CCardNode* onTable(int index) const {
        for (CCardNode* card : table_->tableCards) {
            if (card->index == index && card->prop != PROP_IVY_COPY) {
                return card;
            }
        }
        return nullptr;
    }

    int rowPlaceOf(int index) const {
        for (size_t i = 0; i < table_->swordRow.size(); ++i) {
            if (table_->swordRow[i]->index == index) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::string playCard(int index) {
        CCardNode* card = onTable(index);
        if (card == nullptr) {
            return spendSword(index);
        }
        std::optional<engine::Vec2> point;
        // A sword the deal made may leave the table while we wait, when the strike of the hammer
        // lying on it lands.
        const bool ready = waitFor(
            [&] {
                point = TouchPlanner::pointFor(*table_, card);
                return point.has_value() || onTable(index) == nullptr;
            },
            kPatience);
        if (ready && !point) {
            return spendSword(index);
        }
        if (!ready) {
            return "card " + std::to_string(index) + " (" + std::to_string(card->value) +
                   ") never became playable on " +
                   std::to_string(table_->foundationCard ? table_->foundationCard->value : 0);
        }
        const int prop = card->prop;
        harness_.tap(*point);
        const bool played = prop == PROP_IVY ? card->prop == PROP_NONE : onTable(index) == nullptr;
        return played ? "" : "card " + std::to_string(index) + " was not played";
    }

    std::string spendSword(int index) {
        if (!waitFor([&] { return rowPlaceOf(index) >= 0; }, kPatience)) {
            return "card " + std::to_string(index) + " is neither on the table nor in the row";
        }
        CCardNode* sword = table_->swordRow[static_cast<size_t>(rowPlaceOf(index))];
        const auto point = TouchPlanner::swordPoint(*table_, rowPlaceOf(index));
        if (!point) {
            return "no point selects sword " + std::to_string(sword->value);
        }
        harness_.tap(*point);
        if (!waitFor([&] { return table_->foundationCard == sword; }, kPatience)) {
            return "sword " + std::to_string(sword->value) + " never reached the foundation";
        }
        ++swordsSpent_;
        return "";
    }

    GameHarness& harness_;
    CMainGameLayer* table_;
    int swordsSpent_ = 0;
};
