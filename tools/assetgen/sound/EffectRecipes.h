#pragma once

// One recipe per effect file. Each fills a buffer already sized to the effect's length.

#include "sound/EffectVoices.h"

namespace sound {

using Recipe = void (*)(Buffer&, Rng&);

// Buttons and cards.
void buttonClick(Buffer& b, Rng& rng);
void cardsMove(Buffer& b, Rng& rng);
void cardToHolder(Buffer& b, Rng& rng);
void deckCard(Buffer& b, Rng& rng);
void cardFly(Buffer& b, Rng& rng);
void buttonToCard(Buffer& b, Rng& rng);

// Obstacles and specials.
void iceCrack(Buffer& b, Rng& rng);
void iceClear(Buffer& b, Rng& rng);
void snowCrunch(Buffer& b, Rng& rng);
void stoneCrack(Buffer& b, Rng& rng);
void grassRustle(Buffer& b, Rng& rng);
void batFly(Buffer& b, Rng& rng);
void bomb(Buffer& b, Rng& rng);
void hammerFound(Buffer& b, Rng& rng);
void swordFound(Buffer& b, Rng& rng);
void useWildCard(Buffer& b, Rng& rng);
void birds(Buffer& b, Rng& rng);

// Scoring, combos and the level's end.
void playStart(Buffer& b, Rng& rng);
void comboStep1(Buffer& b, Rng& rng);
void comboStep2(Buffer& b, Rng& rng);
void comboStep3(Buffer& b, Rng& rng);
void comboStep4(Buffer& b, Rng& rng);
void comboStep5(Buffer& b, Rng& rng);
void comboEnd(Buffer& b, Rng& rng);
void comboBlitz(Buffer& b, Rng& rng);
void scoreBonus(Buffer& b, Rng& rng);
void coin(Buffer& b, Rng& rng);
void coins(Buffer& b, Rng& rng);
void endPerfect(Buffer& b, Rng& rng);
void endRegular(Buffer& b, Rng& rng);
void endFail(Buffer& b, Rng& rng);
void endPerfectShort(Buffer& b, Rng& rng);
void endRegularShort(Buffer& b, Rng& rng);
void endFailShort(Buffer& b, Rng& rng);

// The recipe for an effect file, or null when there is none.
Recipe recipeFor(const char* file);

} // namespace sound
