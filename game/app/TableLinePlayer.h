#pragma once

#include "solver/Solver.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class CCardNode;
class CMainGameLayer;
class FrameDriver;

// One step of a winning line: play the table card with this level-file index, or draw.
struct LineMove {
    enum Kind { Play, Draw };
    Kind kind = Draw;
    int index = 0;
};

// The solver's winning line as moves on the table.
std::vector<LineMove> lineMovesOf(const std::vector<solver::SolverMove>& line);

// Plays a winning line on the real table through taps, waiting frame by frame for what the line
// takes for granted: a card turning face up, the hammer's strike, a found sword reaching the
// row. Where the deal turned a planned card into a sword that left by itself, the sword is spent
// from the row at the card's turn: it puts the same number on the foundation.
class TableLinePlayer {
public:
    TableLinePlayer(FrameDriver& driver, CMainGameLayer* table) : driver_(driver), table_(table) {}

    // The rest of the line: "" when every move went as planned and the level ended, else what
    // went wrong.
    std::string play(const std::vector<LineMove>& line);
    // The line up to move `moves` only; the level goes on, and play() picks up from there.
    std::string playSome(const std::vector<LineMove>& line, size_t moves);

    // With no line to follow (a shuffled deal the solver finds no win in), plays as a patient
    // player does: any uncovered card that fits, else a sword from the row that fits, else a
    // draw, and with the deck empty five more cards from the offer (gold while it lasts, else a
    // video when an ad is ready, else gold from the shop the offer opens), at most `purchases`
    // times. "" when the table was cleared, else what went wrong.
    std::string playWithoutPlan(int purchases);

    int swordsSpent() const { return swordsSpent_; }

private:
    std::string step(const LineMove& move);
    std::string draw();
    std::string playCard(int index);
    std::string spendSword(int index);
    CCardNode* onTable(int index) const;
    int rowPlaceOf(int index) const;
    int rowPlaceOfNumber(int number) const;
    // A tap that played a card or broke its cover; false when no uncovered card fits.
    bool playAnyFittingCard();
    // Spends a sword from the row that fits the foundation; false when none does.
    bool spendAnyFittingSword();
    std::string buyMoreCards();
    // Yes on the offer with too little gold opens the shop: buys the first package there and
    // goes back to the table.
    std::string buyGoldInTheShop(engine::Node* yes);

    FrameDriver& driver_;
    CMainGameLayer* table_;
    int swordsSpent_ = 0;
    size_t next_ = 0;
    // Each table card's value as dealt, by level-file index: a sword's number is its card's.
    std::map<int, int> values_;
};
