/*
 * Plays whole games the way a person might, without looking at hidden cards, and tells whether a
 * lost game turned on a choice between equally good-looking plays. see turns the real state into a
 * view, choosePlay scores the fitting cards on a model stripped of its values, and playGame
 * applies the choice to the real model. TieReach follows the same player through every tied card
 * to learn whether a clear was still possible, and lostAtBlindChoice uses it to find the move
 * where the game slipped away.
 */
#include "Players.h"

#include "data/CardType.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace levelgen {

namespace {

// Visible plays looked at for one decision, so that a table full of faces stays quick.
constexpr int kSearchBudget = 3000;
// Decisions a reach search makes before it gives up (a clear then counts as in reach).
constexpr long kReachBudget = 40000;

// Ranks run in a circle: below the ace (1) comes the king (13), and above the king the ace.
int neighbourBelow(int rank) {
    return rank == 1 ? 13 : rank - 1;
}
int neighbourAbove(int rank) {
    return rank == 13 ? 1 : rank + 1;
}

// Cards with the open prop, which show their face even while covered.
uint64_t openCards(const TableModel& model) {
    uint64_t open = 0;
    for (size_t i = 0; i < model.cards.size(); ++i) {
        if (model.cards[i].prop == PROP_OPEN) {
            open |= 1ull << i;
        }
    }
    return open;
}

// Known cards that fit the foundation and may be played now.
uint64_t fittingKnown(const PlayerView& view, const TableState& state, uint64_t known) {
    uint64_t fits = 0;
    // Each round takes the lowest set bit and rest &= rest - 1 clears it. The mask with known
    // comes before the rank test, so a value the player has not seen is never read.
    for (uint64_t rest = playableCards(*view.shape, state) & known; rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if (CardGeometry::adjacentRanks(view.value[i], state.foundation)) {
            fits |= 1ull << i;
        }
    }
    return fits;
}

// Works on a copy, so the caller can try several cards from one state. The value must come from
// the view, as the shape's own cards all hold 0.
TableState afterPlay(const PlayerView& view, const TableState& state, int card) {
    TableState next = state;
    playCard(*view.shape, next, card, view.value[card]);
    return next;
}

// Face-down cards a play would turn up, as the layout and the obstacle pictures tell.
int turnedUp(const PlayerView& view, uint64_t faceUpBefore, const TableState& after) {
    const uint64_t now = faceUpCards(*view.shape, after) & after.present;
    return std::popcount(now & ~faceUpBefore & ~view.shape->specialMask);
}

// The most plays in a row from `state` with cards whose faces are known.
int longestRun(const PlayerView& view, const TableState& state, uint64_t known, int& budget) {
    int best = 0;
    // Cards turned up during the run are not added to known, so they cannot extend it. The budget
    // is shared by the whole search tree; once it is spent, the result is only the longest run
    // found so far.
    for (uint64_t rest = fittingKnown(view, state, known); rest && budget > 0; rest &= rest - 1) {
        --budget;
        const TableState next = afterPlay(view, state, std::countr_zero(rest));
        best = std::max(best, 1 + longestRun(view, next, known, budget));
    }
    return best;
}

// The cautious player's best plan from `state`: longest first, then the best chance that what
// turns up or is drawn next fits where it ends, then most cards turned up.
int bestPlan(const PlayerView& view, const TableState& state, uint64_t known, uint64_t faceUp,
             int length, int turned, int& budget) {
    const uint64_t fits = fittingKnown(view, state, known);
    if (!fits || budget <= 0) {
        const int f = state.foundation;
        const double p = view.unseenTotal > 0
                             ? static_cast<double>(view.unseen[neighbourBelow(f)] +
                                                   view.unseen[neighbourAbove(f)]) /
                                   view.unseenTotal
                             : 0.0;
        // Each card turned up gives one chance of a fit, and so does a draw if the deck has cards
        // left, all with the same p.
        const int chances = turned + (view.deckLeft > 0 ? 1 : 0);
        const double next = 1.0 - std::pow(1.0 - p, chances);
        // The parts cannot spill into each other: the chance adds at most 1000 and the turned
        // cards at most 9, against 10000 per play. With 8 fitting cards of 40 unseen, p = 0.2; two
        // plays, one card turned and a deck left give 1 - 0.8 * 0.8 = 0.36, so the score is 20000
        // + 360 + 1 = 20361.
        return length * 10000 + static_cast<int>(std::lround(next * 100)) * 10 +
               std::min(turned, 9);
    }
    // The loop runs at least once, since fits is not empty and budget is positive here, so -1 is
    // never returned.
    int best = -1;
    for (uint64_t rest = fits; rest && budget > 0; rest &= rest - 1) {
        --budget;
        const TableState next = afterPlay(view, state, std::countr_zero(rest));
        const uint64_t nowUp = faceUpCards(*view.shape, next) & next.present;
        const int more = std::popcount(nowUp & ~faceUp & ~view.shape->specialMask);
        // Passing on faceUp | nowUp keeps a card turned up earlier in the plan from being counted
        // again.
        best = std::max(
            best, bestPlan(view, next, known, faceUp | nowUp, length + 1, turned + more, budget));
    }
    return best;
}

} // namespace

// Keeps covers, props and deck size but zeroes the values, so a search on the shape cannot learn
// hidden ranks.
TableModel shapeOf(const TableModel& model) {
    TableModel shape = model;
    for (TableModel::Card& card : shape.cards) {
        card.value = 0;
    }
    std::fill(shape.deck.begin(), shape.deck.end(), 0);
    return shape;
}

uint64_t faceUpCards(const TableModel& model, const TableState& state) {
    const uint64_t present = state.present;
    uint64_t uncovered = 0;
    for (uint64_t rest = present; rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        // A card is uncovered once none of the cards lying on it is still present.
        if ((model.cards[static_cast<size_t>(i)].coveredBy & present) == 0) {
            uncovered |= 1ull << i;
        }
    }
    const uint64_t held = heldCards(model, state) & ~model.specialMask;
    // Uncovered cards show unless an obstacle holds them; open and special cards show regardless
    // of cover.
    return present & ((uncovered & ~held) | openCards(model) | model.specialMask);
}

// Copies only values the player has seen and leaves the others at their default. The real model is
// needed here; later searches get just the shape and this view.
PlayerView see(const TableModel& shape, const TableModel& model, const TableState& state) {
    PlayerView view;
    view.shape = &shape;
    view.state = state;
    view.faceUp = faceUpCards(model, state);
    int seen[14] = {};
    // Bits beyond the last card are set too, but the loop stops at the card count.
    const uint64_t shown = ~state.present | view.faceUp; // played cards were face up
    for (size_t i = 0; i < model.cards.size(); ++i) {
        if (shown >> i & 1) {
            const int v = model.cards[i].value;
            view.value[i] = v;
            if (!model.cards[i].special) {
                ++seen[v];
            }
        }
    }
    // deckPos is the index of the last card drawn, so cards 0 to deckPos have been seen. With 10
    // deck cards and deckPos 3, six are left.
    for (int k = 0; k <= state.deckPos && k < static_cast<int>(model.deck.size()); ++k) {
        ++seen[model.deck[static_cast<size_t>(k)]];
    }
    view.deckLeft = static_cast<int>(model.deck.size()) - 1 - state.deckPos;
    for (int r = 1; r <= 13; ++r) {
        // Counts against four cards of each rank, so standard cards that are not in the level also
        // count as unseen. The clamp keeps a rank seen more than four times from going negative.
        view.unseen[r] = std::max(0, 4 - seen[r]);
        view.unseenTotal += view.unseen[r];
    }
    return view;
}

const char* playerName(PlayerKind kind) {
    switch (kind) {
    case PlayerKind::Greedy:
        return "greedy";
    case PlayerKind::Cautious:
        return "cautious";
    default:
        return "random";
    }
}

// When nothing fits, returns before touching random; callers read a negative card as "no play".
// Otherwise it takes one random number per decision, even if a single card leads.
PlayerChoice choosePlay(PlayerKind kind, const PlayerView& view, Random& random) {
    PlayerChoice choice;
    const uint64_t known = view.faceUp & view.state.present;
    const uint64_t fits = fittingKnown(view, view.state, known);
    choice.choices = std::popcount(fits);
    if (!fits) {
        return choice;
    }
    int cards[TableModel::kMaxCards], scores[TableModel::kMaxCards];
    int count = 0;
    for (uint64_t rest = fits; rest; rest &= rest - 1) {
        const int c = std::countr_zero(rest);
        int score = 0;
        if (kind != PlayerKind::Random) {
            // The search budget is split evenly, so four fitting cards get 750 looks each. The
            // random player skips the scoring, which leaves all its cards tied at 0.
            int budget = kSearchBudget / choice.choices;
            const TableState next = afterPlay(view, view.state, c);
            const int turned = turnedUp(view, view.faceUp, next);
            if (kind == PlayerKind::Greedy) {
                // A turned card weighs as much as a hundred plays: two turned and three more plays
                // after this one score 204.
                score = turned * 100 + 1 + longestRun(view, next, known, budget);
            } else {
                const uint64_t nowUp = faceUpCards(*view.shape, next) & next.present;
                score = bestPlan(view, next, known, view.faceUp | nowUp, 1, turned, budget);
            }
        }
        cards[count] = c;
        scores[count++] = score;
    }
    const int top = *std::max_element(scores, scores + count);
    int tied[TableModel::kMaxCards];
    int ties = 0;
    for (int k = 0; k < count; ++k) {
        if (scores[k] == top) {
            tied[ties++] = cards[k];
        }
    }
    const int pick = random.below(ties);
    choice.card = tied[pick];
    choice.tied = ties;
    for (int k = 0; k < ties; ++k) {
        if (k != pick) {
            choice.alternatives.push_back(tied[k]);
        }
    }
    return choice;
}

// The player draws only when no known card fits, and the game ends when the table is cleared or
// the deck is out too.
GameRecord playGame(PlayerKind kind, const TableModel& model, const TableModel& shape,
                    Random& random, bool keepStates) {
    GameRecord game;
    TableState state = initialState(model);
    if (keepStates) {
        game.states.push_back(state);
    }
    while (!cleared(state)) {
        const PlayerChoice choice = choosePlay(kind, see(shape, model, state), random);
        if (choice.card < 0) {
            if (!canDraw(model, state)) {
                break;
            }
            drawCard(model, state);
        } else {
            if (keepStates && choice.tied > 1 && kind != PlayerKind::Random) {
                // states[m] is the table before move m, draws included, so the last index stored
                // is this move's number. It must be recorded before the play adds the next state.
                game.blind.push_back({game.states.size() - 1, choice.alternatives});
            }
            playCard(model, state, choice.card,
                     model.cards[static_cast<size_t>(choice.card)].value);
        }
        if (keepStates) {
            game.states.push_back(state);
        }
    }
    game.cleared = cleared(state);
    game.cardsLeft = std::popcount(state.present);
    return game;
}

size_t TieReach::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.present * 0x9E3779B97F4A7C15ull;
    h ^= (k.ivyUsed + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2));
    // Deck position and foundation go into high bits, and the final shift folds high bits back
    // into the low ones.
    h ^= static_cast<uint64_t>(k.deckPos) << 40 ^ static_cast<uint64_t>(k.foundation) << 52;
    return static_cast<size_t>(h ^ (h >> 29));
}

// Remembered outcomes hold for this kind of player and this deal only, so another deal needs its
// own TieReach.
TieReach::TieReach(PlayerKind kind, const TableModel& model, const TableModel& shape)
    : kind_(kind), model_(model), shape_(shape) {}

// Each call starts with a full budget but reuses the outcomes stored by earlier calls. A search
// that runs out answers true.
bool TieReach::clearable(const TableState& state) {
    long budget = kReachBudget;
    return search(state, budget) != Outcome::Stuck;
}

// Follows forced plays and draws in the loop and calls itself only at a tie. The state is passed
// by value, so each branch has its own table.
TieReach::Outcome TieReach::search(TableState state, long& budget) {
    // The states passed on the way to the next tie share its outcome.
    std::vector<Key> passed;
    Random unused(0); // every tied card is tried, so the pick among them does not matter
    Outcome outcome = Outcome::Stuck;
    for (;;) {
        if (cleared(state)) {
            outcome = Outcome::Clears;
            break;
        }
        const Key key{state.present, state.ivyUsed, state.deckPos, state.foundation};
        if (const auto it = known_.find(key); it != known_.end()) {
            outcome = it->second ? Outcome::Clears : Outcome::Stuck;
            break;
        }
        if (--budget < 0) {
            // Returns without storing the passed states, so an undecided outcome never enters
            // known_ as a stuck one.
            return Outcome::Unknown;
        }
        passed.push_back(key);
        const PlayerChoice choice = choosePlay(kind_, see(shape_, model_, state), unused);
        if (choice.card < 0) {
            if (!canDraw(model_, state)) {
                // No play and no draw left: the outcome stays Stuck and is stored for the whole
                // path.
                break;
            }
            drawCard(model_, state);
            continue;
        }
        if (choice.alternatives.empty()) {
            playCard(model_, state, choice.card,
                     model_.cards[static_cast<size_t>(choice.card)].value);
            continue;
        }
        std::vector<int> tied = choice.alternatives;
        tied.push_back(choice.card);
        bool unknown = false;
        for (int card : tied) {
            TableState next = state;
            playCard(model_, next, card, model_.cards[static_cast<size_t>(card)].value);
            const Outcome after = search(next, budget);
            if (after == Outcome::Clears) {
                outcome = Outcome::Clears;
                break;
            }
            unknown = unknown || after == Outcome::Unknown;
        }
        // Stuck needs proof for every tied card, while one clearing card is enough for Clears.
        if (outcome != Outcome::Clears && unknown) {
            return Outcome::Unknown;
        }
        break;
    }
    for (const Key& key : passed) {
        known_[key] = outcome == Outcome::Clears;
    }
    return outcome;
}

// The reach must be built for the same player kind and model as the game, and the game played with
// keepStates. A start already out of reach gives false, as no choice lost it.
bool lostAtBlindChoice(TieReach& reach, const GameRecord& game) {
    if (game.cleared || game.states.empty() || game.blind.empty() ||
        !reach.clearable(game.states[0])) {
        return false;
    }
    // Once out of reach a game stays out: the model's own move is one of its ways on.
    size_t out = 1;
    // Finds the first state out of reach. If states 0 to 4 are in reach and state 5 is not, out is
    // 5 and move 4 lost the game.
    while (out < game.states.size() && reach.clearable(game.states[out])) {
        ++out;
    }
    if (out == game.states.size()) {
        return false;
    }
    for (const GameRecord::Blind& blind : game.blind) {
        // Only a tie at the losing move counts; it was a blind loss if another tied card, played
        // from the state before it, stays in reach.
        if (blind.move != out - 1) {
            continue;
        }
        for (int other : blind.alternatives) {
            TableState next = game.states[out - 1];
            playCard(reach.model(), next, other,
                     reach.model().cards[static_cast<size_t>(other)].value);
            if (reach.clearable(next)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace levelgen
