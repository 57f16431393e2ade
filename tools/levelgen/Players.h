#pragma once

#include "Random.h"
#include "Solver.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace levelgen {

// What a player sees at a moment of a first attempt: the cards on the table and where they lie
// (the layout shows who covers whom), the faces turned up, the obstacle pictures, the
// foundation, the deck's count and the cards seen so far. Nothing else: the values of cards
// lying face down and of the deck's cards to come are not in it.
struct PlayerView {
    const TableModel* shape = nullptr;     // the layout and obstacles, every value wiped
    TableState state;                      // what is on the table, the foundation, the draws made
    int value[TableModel::kMaxCards] = {}; // the face of a card seen, 0 for one not seen
    uint64_t faceUp = 0;                   // cards on the table showing their face
    int deckLeft = 0;                      // cards still in the deck
    int unseen[14] = {}; // of each rank, how many of its four cards have not been seen
    int unseenTotal = 0;
};

// The layout of a level without its values: all a player knows of it before the deal.
TableModel shapeOf(const TableModel& model);

// Cards on the table showing their face: open cards and specials always, the rest once
// uncovered and no longer held by their obstacle.
uint64_t faceUpCards(const TableModel& model, const TableState& state);

// The only place the players read a table: what shows at this moment.
PlayerView see(const TableModel& shape, const TableModel& model, const TableState& state);

enum class PlayerKind {
    Greedy,   // the fitting card that turns up most cards, then starts the longest visible run
    Cautious, // the longest visible run, ending where unseen cards fit most, turning up most
    Random,   // any fitting card
};
inline constexpr PlayerKind kPlayerKinds[] = {PlayerKind::Greedy, PlayerKind::Cautious,
                                              PlayerKind::Random};
const char* playerName(PlayerKind kind);

struct PlayerChoice {
    int card = -1;   // the table card to play, -1 to draw (every player draws only when no card
                     // fits)
    int choices = 0; // fitting cards
    int tied = 0;    // of them, those that looked as good as the one played
    // The other cards that looked as good (up to a few).
    std::vector<int> alternatives;
};

// One decision from what the player sees; ties are broken with `random`.
PlayerChoice choosePlay(PlayerKind kind, const PlayerView& view, Random& random);

// One game of a first attempt without extra cards.
struct GameRecord {
    bool cleared = false;
    int cardsLeft = 0;
    // Moments a choice was made between cards that looked equally good: the state before it
    // and the cards that looked as good as the one played.
    struct Blind {
        size_t move = 0; // index into states of the state the choice was made in
        std::vector<int> alternatives;
    };
    std::vector<TableState> states; // every state met, from the deal to the end
    std::vector<Blind> blind;
};

GameRecord playGame(PlayerKind kind, const TableModel& model, const TableModel& shape,
                    Random& random, bool keepStates = false);

// Where a model could still clear the table if it guessed right: from a state, whether some way
// of breaking its ties clears it, every other move being the model's own (so it draws only when
// nothing fits). That, not the solver's verdict, is what a guess can lose: the solver may draw
// while a card fits, which no player does. Remembers what it searched, so one reach serves every
// game of a level; the model's choices depend on the state alone.
class TieReach {
public:
    TieReach(PlayerKind kind, const TableModel& model, const TableModel& shape);
    // A search too large to finish counts as a clear in reach.
    bool clearable(const TableState& state);
    const TableModel& model() const { return model_; }

private:
    enum class Outcome { Clears, Stuck, Unknown };
    struct Key {
        uint64_t present, ivyUsed;
        int deckPos, foundation;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    Outcome search(TableState state, long& budget);

    PlayerKind kind_;
    const TableModel& model_;
    const TableModel& shape_;
    std::unordered_map<Key, bool, KeyHash> known_; // whether a state's clear is in reach
};

// Whether a lost game was lost at a blind choice: its first move into a state out of the
// model's reach picked a card that looked as good as another that kept a clear in reach.
bool lostAtBlindChoice(TieReach& reach, const GameRecord& game);

} // namespace levelgen
