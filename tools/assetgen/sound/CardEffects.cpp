// Buttons and cards: short, dry and light, since they are heard on almost every touch.
#include "sound/EffectRecipes.h"

namespace sound {

void buttonClick(Buffer& b, Rng& rng) {
    addTick(b, 0.0, 0.5, 3000, rng);
    addPing(b, 0.0, 1850, 1500, 0.05, 0.55); // the bright "tick"
    addPing(b, 0.002, 640, 420, 0.07, 0.45); // its wooden body
}

void cardsMove(Buffer& b, Rng& rng) {
    // Cards dealt out one after another: swish, tap, swish, tap.
    double at = 0.0;
    for (int i = 0; i < 7; ++i) {
        double len = rng.range(0.10, 0.16);
        addSwish(b, at, len, rng.range(2200, 3200), rng.range(4500, 6000), 1.4, 0.9, rng);
        addTick(b, at + len * 0.85, 0.25, 1500, rng);
        addThump(b, at + len * 0.85, 240, 150, 0.05, 0.18);
        at += rng.range(0.11, 0.15);
    }
    addRoom(b, 0.3, 0.15);
}

void cardToHolder(Buffer& b, Rng& rng) {
    // A quick flight, then the card slaps down on the pile.
    addSwish(b, 0.0, 0.20, 1800, 5200, 1.2, 0.8, rng);
    addTick(b, 0.19, 0.7, 1200, rng);
    addThump(b, 0.19, 190, 95, 0.14, 0.55);
    addSwish(b, 0.19, 0.08, 3000, 1500, 0.8, 0.35, rng);
    addRoom(b, 0.25, 0.12);
}

void deckCard(Buffer& b, Rng& rng) {
    // A card flicked off the deck: short bright flick and a light landing.
    addTick(b, 0.0, 0.35, 2500, rng);
    addSwish(b, 0.005, 0.16, 3500, 2000, 1.6, 0.8, rng);
    addTick(b, 0.17, 0.45, 1400, rng);
    addThump(b, 0.17, 220, 130, 0.09, 0.3);
}

void cardFly(Buffer& b, Rng& rng) {
    // A page of chapters turned: a broad whoosh.
    addSwish(b, 0.0, 0.50, 700, 3800, 0.9, 0.9, rng);
    addSwish(b, 0.05, 0.40, 1500, 6000, 1.8, 0.4, rng);
    addRoom(b, 0.4, 0.18);
}

void buttonToCard(Buffer& b, Rng& rng) {
    addPing(b, 0.0, 1400, 1800, 0.06, 0.35);
    addSwish(b, 0.02, 0.22, 2000, 4800, 1.3, 0.75, rng);
    addTick(b, 0.24, 0.4, 1300, rng);
}

} // namespace sound
