/*
 * Builds the level's JSON by joining strings, which needs no escaping because the values are
 * numbers.
 */
#include "LevelWriter.h"

#include "data/CLevel.h"
#include "data/CardType.h"

namespace levelgen {

std::string levelToJson(const CLevel& level) {
    std::string out = "{\n  \"cards\": [\n";
    for (size_t i = 0; i < level.cards.size(); ++i) {
        const CCardInfo& c = level.cards[i];
        // The hammer is always an open card; its file code stays 0.
        const int code = c.id == kHammerCardId ? 0 : PropFileCodeFromKind(c.prop);
        out += "    {\"x\": " + std::to_string(c.x) + ", \"y\": " + std::to_string(c.y) +
               ", \"r\": " + std::to_string(c.r) + ", \"id\": " + std::to_string(c.id) +
               ", \"prop\": " + std::to_string(code) + "}";
        // JSON allows no comma after the last element, so the last card gets only a line break.
        out += i + 1 < level.cards.size() ? ",\n" : "\n";
    }
    out += "  ],\n  \"deck\": [";
    for (size_t i = 0; i < level.deck.size(); ++i) {
        // The separator goes before each id but the first, so an empty deck becomes [].
        out += (i ? ", " : "") + std::to_string(level.deck[i]);
    }
    out += "]\n}\n";
    return out;
}

} // namespace levelgen
