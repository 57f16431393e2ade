/*
 * Maps the path of an effect file to the function that synthesises it. The lookup walks a constant
 * table and hands back a plain function pointer, so it renders nothing itself: the caller then
 * supplies the buffer and the random generator. A path without an entry gives null, which the
 * caller has to check before calling.
 */
#include "sound/EffectRecipes.h"

#include <cstring>

namespace sound {

namespace {

struct Entry {
    const char* file;
    Recipe recipe;
};

// Some paths don't match their recipe's name: sound/combo-start.mp3 is comboEnd and
// sound/water.mp3 is iceCrack. Go by the pairing here.
constexpr Entry kRecipes[] = {
    {"sound/ButtonClick.mp3", buttonClick},
    {"sound/cards-move.mp3", cardsMove},
    {"sound/play.mp3", playStart},
    {"sound/card-to-holder.mp3", cardToHolder},
    {"sound/s1.mp3", comboStep1},
    {"sound/s2.mp3", comboStep2},
    {"sound/s3.mp3", comboStep3},
    {"sound/s4.mp3", comboStep4},
    {"sound/s5.mp3", comboStep5},
    {"sound/combo-start.mp3", comboEnd},
    {"sound/combo-blitz-6.mp3", comboBlitz},
    {"sound/deck-card.mp3", deckCard},
    {"sound/puready.mp3", scoreBonus},
    {"sound/coin-1.mp3", coin},
    {"sound/coins.mp3", coins},
    {"sound/use-wildcard.mp3", useWildCard},
    {"sound/rocks-uncovered.mp3", hammerFound},
    {"sound/sword_found.mp3", swordFound},
    {"sound/water.mp3", iceCrack},
    {"sound/ice-clear.mp3", iceClear},
    {"sound/snow.mp3", snowCrunch},
    {"sound/stone.mp3", stoneCrack},
    {"sound/grass.mp3", grassRustle},
    {"sound/batfly.mp3", batFly},
    {"sound/bomb.mp3", bomb},
    {"sound/card-fly-0.mp3", cardFly},
    {"sound/buttocard.mp3", buttonToCard},
    {"sound/birds.mp3", birds},
    {"sound/end-level-perfect.mp3", endPerfect},
    {"sound/end-level-normal.mp3", endRegular},
    {"sound/game-over.mp3", endFail},
    {"sound/end_perfect.mp3", endPerfectShort},
    {"sound/end_regular.mp3", endRegularShort},
    {"sound/end_fail.mp3", endFailShort},
};

} // namespace

Recipe recipeFor(const char* file) {
    for (const Entry& e : kRecipes) {
        // The whole string must match, folder, extension and case included; strcmp needs a
        // non-null path.
        if (!std::strcmp(e.file, file)) {
            return e.recipe;
        }
    }
    return nullptr;
}

} // namespace sound
