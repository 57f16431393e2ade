/*
 * Makes levels that can be won by dealing ranks along a game as it is played, so a winning line
 * exists by construction. generateLevel draws a layout, placeObstacles puts props and a hammer on
 * it, and buildLine plays the resulting model, giving a card its rank when it is first played and
 * recording each deck draw. Ranks turn into card ids with suits at the very end. A stage that
 * fails returns nothing and generateLevel tries again with further numbers from the same Random.
 */
#include "Generator.h"

#include "Random.h"
#include "Solver.h"

#include "data/CardType.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace levelgen {

namespace {

// Slot i becomes the card with file index i + 1. Id 1 and the deck {1} hold only until
// generateLevel writes the dealt ids. At the hammer's slot the prop passed in is ignored in favour
// of PROP_OPEN; a hammer of -1 matches no slot.
CLevel skeleton(const std::vector<Slot>& slots, const std::vector<int>& props, int hammer) {
    CLevel level;
    for (size_t i = 0; i < slots.size(); ++i) {
        const int id = static_cast<int>(i) == hammer ? kHammerCardId : 1;
        CCardInfo info(slots[i].x, slots[i].y, slots[i].r, id,
                       id == kHammerCardId ? PROP_OPEN : props[i], static_cast<int>(i) + 1);
        level.addFloatCard(info);
    }
    level.deck = {1};
    return level;
}

// Whether every card can leave in some order when values are no object. Removing cards only
// ever frees others, so one greedy pass decides it.
bool structurallyClearable(const TableModel& model) {
    TableState state = initialState(model);
    while (!cleared(state)) {
        const uint64_t playable = playableCards(model, state);
        // Cards remain but none can be played, so this arrangement locks itself whatever ranks it
        // is given.
        if (!playable) {
            return false;
        }
        const int card = std::countr_zero(playable);
        playCard(model, state, card, 1);
    }
    return true;
}

// Each card's mirror image in the layout (itself on the centre line), or -1.
std::vector<int> mirrorsOf(const std::vector<Slot>& slots) {
    std::vector<int> mirror(slots.size(), -1);
    for (size_t i = 0; i < slots.size(); ++i) {
        for (size_t j = 0; j < slots.size(); ++j) {
            // The centre line is x = 500: a card at x 300 with r 10 pairs with one at x 700 with r
            // -10 on the same y. A sum of 999 or 1001 still counts. A card at 500 with r 0 matches
            // itself, which is how centre cards are recognised later.
            if (std::abs(slots[i].x + slots[j].x - 1000) <= 1 && slots[i].y == slots[j].y &&
                slots[i].r == -slots[j].r) {
                mirror[i] = static_cast<int>(j);
                break;
            }
        }
    }
    return mirror;
}

// Up to `count` cards of the pool, in mirrored pairs where the layout allows, so that obstacles
// keep the table's symmetry; an odd one goes on the centre line when it can.
std::vector<int> pick(std::vector<int> pool, int count, const std::vector<int>& mirror,
                      Random& random) {
    std::vector<int> out;
    auto inPool = [&](int c) { return std::find(pool.begin(), pool.end(), c) != pool.end(); };
    auto drop = [&](int c) { pool.erase(std::find(pool.begin(), pool.end(), c)); };
    while (count > 0 && !pool.empty()) {
        int c = pool[static_cast<size_t>(random.below(static_cast<int>(pool.size())))];
        const int m = mirror[static_cast<size_t>(c)];
        // One last card whose image is another card, or that has none, would stand alone on one
        // side. Four times in five a centre card replaces it, if the pool holds one. With a count
        // of 3, for example, a pair can go first and the third card then looks for the centre.
        if (count == 1 && m != c) {
            std::vector<int> centre;
            for (int k : pool) {
                if (mirror[static_cast<size_t>(k)] == k) {
                    centre.push_back(k);
                }
            }
            if (!centre.empty() && random.chance(0.8)) {
                c = centre[static_cast<size_t>(random.below(static_cast<int>(centre.size())))];
            }
        }
        out.push_back(c);
        drop(c);
        --count;
        const int partner = mirror[static_cast<size_t>(c)];
        // The partner may already be taken by another obstacle; the card then goes without it. The
        // loop also ends when the pool runs dry, so the result can be shorter than asked, and
        // placeObstacles compares the sizes.
        if (count > 0 && partner >= 0 && partner != c && inPool(partner)) {
            out.push_back(partner);
            drop(partner);
            --count;
        }
    }
    return out;
}

struct Obstacles {
    std::vector<int> props;
    int hammer = -1;
};

// Makes up to 60 random placements and returns the first that fits everything asked for and can be
// cleared. `free` holds the cards with no obstacle yet: take filters a pool by it and assign
// removes cards from it, so no card is given two obstacles.
std::optional<Obstacles> placeObstacles(const LevelRecipe& recipe, const std::vector<Slot>& slots,
                                        const TableModel& bare, Random& random) {
    const int n = static_cast<int>(slots.size());
    const std::vector<int> mirror = mirrorsOf(slots);
    for (int attempt = 0; attempt < 60; ++attempt) {
        Obstacles o;
        o.props.assign(static_cast<size_t>(n), PROP_NONE);
        std::vector<int> free(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            free[static_cast<size_t>(i)] = i;
        }
        auto take = [&](std::vector<int> pool) -> std::vector<int> {
            std::vector<int> result;
            std::copy_if(pool.begin(), pool.end(), std::back_inserter(result), [&](int i) {
                return std::find(free.begin(), free.end(), i) != free.end();
            });
            return result;
        };
        auto covered = [&]() {
            std::vector<int> out;
            for (int i = 0; i < n; ++i) {
                if (bare.cards[static_cast<size_t>(i)].coveredBy) {
                    out.push_back(i);
                }
            }
            return take(out);
        };
        auto assign = [&](std::vector<int> cards, int prop) {
            for (int c : cards) {
                o.props[static_cast<size_t>(c)] = prop;
                free.erase(std::find(free.begin(), free.end(), c));
            }
            return cards.size();
        };
        if (recipe.rocks > 0) {
            std::vector<int> hammerPlaces = covered();
            // Every card is still free at this point of an attempt, so an empty list means the
            // layout covers no card at all and another attempt would find the same.
            if (hammerPlaces.empty()) {
                return std::nullopt;
            }
            // On the centre line when a covered place is there, for the symmetry.
            std::vector<int> centre;
            for (int c : hammerPlaces) {
                if (mirror[static_cast<size_t>(c)] == c) {
                    centre.push_back(c);
                }
            }
            if (!centre.empty() && random.chance(0.8)) {
                hammerPlaces = centre;
            }
            o.hammer = hammerPlaces[static_cast<size_t>(
                random.below(static_cast<int>(hammerPlaces.size())))];
            // PROP_OPEN serves here to take the hammer's card out of `free`, so that no rock or
            // other obstacle lands on it. It is reset to PROP_NONE further down, and skeleton
            // gives the hammer its real prop.
            assign({o.hammer}, PROP_OPEN);
            if (assign(pick(take(free), recipe.rocks, mirror, random), PROP_ROCK) <
                static_cast<size_t>(recipe.rocks)) {
                continue;
            }
        }
        bool short_ = false;
        short_ |= assign(pick(take(free), recipe.ice, mirror, random), PROP_ICE) <
                  static_cast<size_t>(recipe.ice);
        short_ |= assign(pick(take(free), recipe.redIce, mirror, random), PROP_RED_ICE) <
                  static_cast<size_t>(recipe.redIce);
        short_ |= assign(pick(take(free), recipe.snow, mirror, random), PROP_SNOW) <
                  static_cast<size_t>(recipe.snow);
        short_ |= assign(pick(take(free), recipe.redSnow, mirror, random), PROP_RED_SNOW) <
                  static_cast<size_t>(recipe.redSnow);
        short_ |= assign(pick(take(free), recipe.ivy, mirror, random), PROP_IVY) <
                  static_cast<size_t>(recipe.ivy);
        // Open cards are drawn from covered places only, and last, so the earlier kinds may have
        // used those places up. The attempt is then dropped as a whole and the next one spreads
        // everything anew.
        short_ |= assign(pick(covered(), recipe.open, mirror, random), PROP_OPEN) <
                  static_cast<size_t>(recipe.open);
        if (short_) {
            continue;
        }
        if (o.hammer >= 0) {
            o.props[static_cast<size_t>(o.hammer)] = PROP_NONE;
        }
        const TableModel model =
            buildTableModel(skeleton(slots, o.props, o.hammer), kDesignSizes[0]);
        // Both tests need a model built with the obstacles in place: the bare model knows which
        // cards cover which, but not what the obstacles block.
        if (model.stuckMask == 0 && structurallyClearable(model)) {
            return o;
        }
    }
    return std::nullopt;
}

// Ranks still free, four suits each.
struct RankPool {
    // Indexed directly by rank, 1 to 13. Entry 0 is filled too but never counted, so has(0) would
    // be true; callers of randomRank must test for 0 themselves.
    std::array<int, 14> left{};
    std::array<std::array<bool, 4>, 14> suitUsed{};
    RankPool() { left.fill(4); }
    bool has(int rank) const { return left[static_cast<size_t>(rank)] > 0; }
    void take(int rank) { --left[static_cast<size_t>(rank)]; }
    // Weighted by the copies left, and it takes nothing: the caller must call take. With a full
    // pool and k = 5, rank 1 brings k to 1 and rank 2 brings it to -3, so the answer is 2. Returns
    // 0 when no rank is left.
    int randomRank(Random& random) const {
        int total = 0;
        for (int r = 1; r <= 13; ++r) {
            total += left[static_cast<size_t>(r)];
        }
        if (total == 0) {
            return 0;
        }
        int k = random.below(total);
        for (int r = 1; r <= 13; ++r) {
            k -= left[static_cast<size_t>(r)];
            if (k < 0) {
                return r;
            }
        }
        return 0;
    }
    // A card id of this rank with a suit not used yet.
    int idFor(int rank, Random& random) {
        // Needs a suit still unused for the rank; a fifth call for one rank would choose from an
        // empty list. buildLine takes each rank at most four times across table and deck, which
        // keeps generateLevel within that.
        std::vector<int> suits;
        for (int s = 0; s < 4; ++s) {
            if (!suitUsed[static_cast<size_t>(rank)][static_cast<size_t>(s)]) {
                suits.push_back(s);
            }
        }
        const int suit = suits[static_cast<size_t>(random.below(static_cast<int>(suits.size())))];
        suitUsed[static_cast<size_t>(rank)][static_cast<size_t>(suit)] = true;
        return suit * kRanksPerSuit + rank;
    }
};

// The neighbouring rank, wrapping between king and ace: 13 up gives 26 % 13 + 1 = 1, and 1 down
// gives 12 % 13 + 1 = 13. The + 12 also keeps the left side of % from going negative.
int step(int value, int dir) {
    return (value + dir + 12) % 13 + 1;
}

int runLength(double mean, Random& random) {
    // Geometric with the given mean, at least 1.
    int n = 1;
    // The chance of stopping after each card: a mean of 4 gives 0.25. Means below 1 count as 1,
    // and the cap of 14 cuts off the long tail.
    const double p = 1.0 / std::max(1.0, mean);
    while (!random.chance(p) && n < 14) {
        ++n;
    }
    return n;
}

struct Values {
    std::vector<int> table; // rank per card (0 for the hammer)
    std::vector<int> deck;  // ranks in draw order
};

// Deals values along a winning line built on the real rules.
std::optional<Values> buildLine(const LevelRecipe& recipe, const TableModel& model, int maxDeck,
                                Random& random) {
    const int n = static_cast<int>(model.cards.size());
    RankPool pool;
    Values values;
    values.table.assign(static_cast<size_t>(n), 0);
    TableState state = initialState(model);
    // Turns up the next deck card. The rank must have a copy left, as take does not check, and
    // deckPos has to follow the deck's end because the deck is still being written while it is
    // played.
    auto draw = [&](int rank) {
        pool.take(rank);
        values.deck.push_back(rank);
        state.foundation = rank;
        state.deckPos = static_cast<int>(values.deck.size()) - 1;
    };
    draw(pool.randomRank(random));
    int dir = random.chance(0.5) ? 1 : -1;
    int junk = recipe.junkDraws;
    int guard = 0;
    while (!cleared(state)) {
        if (++guard > 400) {
            return std::nullopt;
        }
        const int run = runLength(recipe.runMean, random);
        for (int played = 0; played < run; ++played) {
            std::vector<int> fresh, known;
            // A rank of 0 marks a card not dealt yet, which can still become whatever the
            // foundation needs. A card that has a rank already was played once and stayed on the
            // table, so it counts only if that rank fits now; otherwise it goes in neither list.
            for (uint64_t rest = playableCards(model, state); rest; rest &= rest - 1) {
                const int c = std::countr_zero(rest);
                if (values.table[static_cast<size_t>(c)] == 0) {
                    fresh.push_back(c);
                } else if (CardGeometry::adjacentRanks(values.table[static_cast<size_t>(c)],
                                                       state.foundation)) {
                    known.push_back(c);
                }
            }
            int card = -1, value = 0;
            if (!known.empty() && (fresh.empty() || random.chance(0.5))) {
                card = known[static_cast<size_t>(random.below(static_cast<int>(known.size())))];
                value = values.table[static_cast<size_t>(card)];
            } else if (!fresh.empty()) {
                if (random.chance(recipe.turnChance)) {
                    dir = -dir;
                }
                // Should the next rank be used up, the run turns round: on a 13 going up with no 1
                // left, it tries 12. With both neighbours used up the run ends and a draw has to
                // supply a new foundation. The turned direction carries over to later cards and
                // runs.
                value = step(state.foundation, dir);
                if (!pool.has(value)) {
                    dir = -dir;
                    value = step(state.foundation, dir);
                }
                if (!pool.has(value)) {
                    break;
                }
                card = fresh[static_cast<size_t>(random.below(static_cast<int>(fresh.size())))];
                pool.take(value);
                values.table[static_cast<size_t>(card)] = value;
            } else {
                break;
            }
            playCard(model, state, card, value);
            if (cleared(state)) {
                break;
            }
        }
        if (cleared(state)) {
            break;
        }
        // The table is not clear, so at least one more draw is needed, and the deck has no room
        // for it. The same test follows a junk draw, which keeps the deck from ever passing
        // maxDeck.
        if (static_cast<int>(values.deck.size()) >= maxDeck) {
            return std::nullopt;
        }
        // A junk draw now and then: one more card before the next run.
        if (junk > 0 && random.chance(0.3)) {
            // junkDraws is an upper limit: a line that clears the table early leaves some unused.
            --junk;
            const int r = pool.randomRank(random);
            if (r == 0) {
                return std::nullopt;
            }
            draw(r);
            if (static_cast<int>(values.deck.size()) >= maxDeck) {
                return std::nullopt;
            }
        }
        // An ivy card waiting for its second play may need a fitting draw.
        int rank = pool.randomRank(random);
        // Each playable card that already has a rank gets an even chance to pull the draw to one
        // of its neighbours, if a copy is left. Of several such cards the last one decides; with
        // none, the random rank above stands.
        for (uint64_t rest = playableCards(model, state); rest; rest &= rest - 1) {
            const int c = std::countr_zero(rest);
            const int v = values.table[static_cast<size_t>(c)];
            if (v != 0 && random.chance(0.5)) {
                const int near = step(v, random.chance(0.5) ? 1 : -1);
                if (pool.has(near)) {
                    rank = near;
                }
            }
        }
        if (rank == 0) {
            return std::nullopt;
        }
        draw(rank);
    }
    // The line is already won here, so these cards are pure slack for the player. The larger need
    // decides: with 11 drawn, a minDeck of 15 and a spare of 2, four are added; with a spare of 6,
    // six are. An empty pool or maxDeck can cut this short.
    const int spare = std::max(recipe.spare, recipe.minDeck - static_cast<int>(values.deck.size()));
    for (int k = 0; k < spare && static_cast<int>(values.deck.size()) < maxDeck; ++k) {
        const int r = pool.randomRank(random);
        if (r == 0) {
            break;
        }
        pool.take(r);
        values.deck.push_back(r);
    }
    return values;
}

} // namespace

std::optional<GeneratedLevel> generateLevel(const LevelRecipe& recipe, uint64_t seed) {
    // The one source of chance for the whole level. Adding, dropping or reordering a random draw
    // anywhere below changes the level a seed gives, and so what the stored candidate numbers
    // remake.
    Random random(seed);
    for (int layoutTry = 0; layoutTry < 400; ++layoutTry) {
        Layout layout = makeLayout(recipe.family, recipe.wantedCards, random);
        if (layout.slots.empty() || layout.slots.size() > 48 || !layoutIsSound(layout.slots)) {
            continue;
        }
        const TableModel bare = buildTableModel(
            skeleton(layout.slots, std::vector<int>(layout.slots.size(), 0), -1), kDesignSizes[0]);
        // Without a valid placement the layout itself is given up, as it may lack the covered
        // places or the room the recipe asks for.
        std::optional<Obstacles> obstacles = placeObstacles(recipe, layout.slots, bare, random);
        if (!obstacles) {
            continue;
        }
        const CLevel shape = skeleton(layout.slots, obstacles->props, obstacles->hammer);
        const TableModel model = buildTableModel(shape, kDesignSizes[0]);
        const int standard =
            static_cast<int>(layout.slots.size()) - (obstacles->hammer >= 0 ? 1 : 0);
        // Table and deck share one pack, so the deck may hold what the table leaves. The hammer
        // takes no card from the pack: 30 slots with a hammer use 29 and leave room for one more
        // in the deck.
        const int maxDeck = kLastStandardCardId - standard;
        // Only the ranks are dealt anew here; layout and obstacles stay. After 40 dead ends the
        // outer loop moves on to another layout.
        for (int valueTry = 0; valueTry < 40; ++valueTry) {
            std::optional<Values> values = buildLine(recipe, model, maxDeck, random);
            if (!values) {
                continue;
            }
            // Suits: each rank's cards take distinct suits across table and deck.
            RankPool suits;
            GeneratedLevel out;
            out.layoutName = layout.name;
            out.level = shape;
            // Relies on the level's cards, the slots and the values sharing one order, so that
            // index i means the same card in each. The hammer keeps its id and its rank of 0 is
            // never passed to idFor.
            for (size_t i = 0; i < out.level.cards.size(); ++i) {
                CCardInfo& card = out.level.cards[i];
                if (card.id == kHammerCardId) {
                    continue;
                }
                card.id = suits.idFor(values->table[i], random);
            }
            out.level.deck.clear();
            // Draw order must be kept: the first card is the starting foundation and the winning
            // line depends on the sequence.
            for (int rank : values->deck) {
                out.level.deck.push_back(suits.idFor(rank, random));
            }
            return out;
        }
    }
    return std::nullopt;
}

} // namespace levelgen
