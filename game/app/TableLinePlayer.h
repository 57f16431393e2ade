#pragma once

#include <map>
#include <string>
#include <vector>

class CCardNode;
class CMainGameLayer;
class FrameDriver;

// One step of a winning line: play the table card with this level-file index, or draw.
struct LineMove {
    enum Kind { Play, Draw };
    Kind kind = Draw;
    int index = 0;
};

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

    int swordsSpent() const { return swordsSpent_; }

private:
    std::string step(const LineMove& move);
    std::string draw();
    std::string playCard(int index);
    std::string spendSword(int index);
    CCardNode* onTable(int index) const;
    int rowPlaceOf(int index) const;
    int rowPlaceOfNumber(int number) const;

    FrameDriver& driver_;
    CMainGameLayer* table_;
    int swordsSpent_ = 0;
    size_t next_ = 0;
    // Each table card's value as dealt, by level-file index: a sword's number is its card's.
    std::map<int, int> values_;
};
