#include "Players.h"

#include "data/CardType.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace levelgen {

namespace {

// Visible plays looked at for one decision, so that a table full of faces stays quick.
constexpr int kSearchBudget = 3000;
constexpr uint64_t kVerdictBudget = 400000;

int neighbourBelow(int rank) {
    return rank == 1 ? 13 : rank - 1;
}
int neighbourAbove(int rank) {
    return rank == 13 ? 1 : rank + 1;
}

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
    for (uint64_t rest = playableCards(*view.shape, state) & known; rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if (CardGeometry::adjacentRanks(view.value[i], state.foundation)) {
            fits |= 1ull << i;
        }
    }
    return fits;
}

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
        const int chances = turned + (view.deckLeft > 0 ? 1 : 0);
        const double next = 1.0 - std::pow(1.0 - p, chances);
        return length * 10000 + static_cast<int>(std::lround(next * 100)) * 10 +
               std::min(turned, 9);
    }
    int best = -1;
    for (uint64_t rest = fits; rest && budget > 0; rest &= rest - 1) {
        --budget;
        const TableState next = afterPlay(view, state, std::countr_zero(rest));
        const uint64_t nowUp = faceUpCards(*view.shape, next) & next.present;
        const int more = std::popcount(nowUp & ~faceUp & ~view.shape->specialMask);
        best = std::max(
            best, bestPlan(view, next, known, faceUp | nowUp, length + 1, turned + more, budget));
    }
    return best;
}

} // namespace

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
        if ((model.cards[static_cast<size_t>(i)].coveredBy & present) == 0) {
            uncovered |= 1ull << i;
        }
    }
    const uint64_t held = heldCards(model, state) & ~model.specialMask;
    return present & ((uncovered & ~held) | openCards(model) | model.specialMask);
}

PlayerView see(const TableModel& shape, const TableModel& model, const TableState& state) {
    PlayerView view;
    view.shape = &shape;
    view.state = state;
    view.faceUp = faceUpCards(model, state);
    int seen[14] = {};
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
    for (int k = 0; k <= state.deckPos && k < static_cast<int>(model.deck.size()); ++k) {
        ++seen[model.deck[static_cast<size_t>(k)]];
    }
    view.deckLeft = static_cast<int>(model.deck.size()) - 1 - state.deckPos;
    for (int r = 1; r <= 13; ++r) {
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
            int budget = kSearchBudget / choice.choices;
            const TableState next = afterPlay(view, view.state, c);
            const int turned = turnedUp(view, view.faceUp, next);
            if (kind == PlayerKind::Greedy) {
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

bool lostAtBlindChoice(const TableModel& model, const GameRecord& game) {
    if (game.cleared || game.states.size() < 2 || game.blind.empty()) {
        return false;
    }
    auto winnable = [&](const TableState& s) {
        return solveFrom(model, s, SolveOptions{kVerdictBudget}).verdict != Verdict::Unwinnable;
    };
    size_t lo = 0, hi = game.states.size() - 1;
    if (!winnable(game.states[lo])) {
        return false;
    }
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        (winnable(game.states[mid]) ? lo : hi) = mid;
    }
    for (const GameRecord::Blind& blind : game.blind) {
        if (blind.move != lo) {
            continue;
        }
        for (int other : blind.alternatives) {
            TableState next = game.states[lo];
            playCard(model, next, other, model.cards[static_cast<size_t>(other)].value);
            if (winnable(next)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace levelgen
