/*
 * Reads a level's JSON into table cards and deck ids, checking each value before it is stored.
 * ParseLevelData finds the file by level number and hands its text to ParseLevelText, which can
 * also be called with text from elsewhere. A bad entry is logged and skipped while the rest of the
 * level loads; only text that is not a JSON object fails as a whole. Both lists are emptied first,
 * so a failed load leaves an empty level and not the previous one.
 */
#include "data/CLevel.h"

#include "data/CardType.h"
#include "engine/base/Log.h"
#include "engine/platform/JsonFile.h"

#include <rapidjson/document.h>

namespace {

// Far outside anything a table shows (about -300 to 1300 across, 0 to 750 down), and small
// enough that no sum or product the table and the solver make of them can overflow.
constexpr int32_t kFarthestPosition = 10000;
// Ten full turns either way, in degrees.
constexpr int32_t kLargestRotation = 3600;

// Reads an optional integer member; false (and a log line) when it is there with another type.
bool readInt(const rapidjson::Value& object, const char* key, int32_t& out, const std::string& name,
             rapidjson::SizeType element) {
    // A missing member counts as 0 and is accepted, so a card without "r" lies straight. IsInt
    // also turns down fractions such as 1.5 and numbers too large for 32 bits.
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        out = 0;
        return true;
    }
    if (!it->value.IsInt()) {
        engine::log("CLevel::ParseLevelData() %s: card %u skipped, \"%s\" is not an integer",
                    name.c_str(), element, key);
        return false;
    }
    out = it->value.GetInt();
    return true;
}

// False (and a log line) for a position or rotation no table could show.
bool withinTable(int32_t value, const char* key, int32_t limit, const std::string& name,
                 rapidjson::SizeType element) {
    // Both ends are allowed: with a limit of 10000, -10000 passes and 10001 does not.
    if (value >= -limit && value <= limit) {
        return true;
    }
    engine::log("CLevel::ParseLevelData() %s: card %u skipped, \"%s\" %d is off the table "
                "(%d to %d)",
                name.c_str(), element, key, value, -limit, limit);
    return false;
}

// Reads at most `cap` elements of an array, with one log line when there are more.
rapidjson::SizeType cappedSize(const rapidjson::Value& array, size_t cap, const char* what,
                               const std::string& name) {
    // The cap applies to entries read, not to cards kept: skipped entries within it are not made
    // up for by later ones.
    if (array.Size() <= cap) {
        return array.Size();
    }
    engine::log("CLevel::ParseLevelData() %s: %u %s, only the first %zu are dealt", name.c_str(),
                array.Size(), what, cap);
    return static_cast<rapidjson::SizeType>(cap);
}

} // namespace

// Level 12 gives "level/level_a_12.json".
std::string CLevel::PathForLevel(int32_t level) {
    return "level/level_a_" + std::to_string(level) + ".json";
}

// Needs `level` to be set beforehand. Failure is not returned: the caller sees it only as empty
// lists and a log line.
void CLevel::ParseLevelData() {
    engine::log("CLevel::ParseLevelData() enter");
    const std::string path = PathForLevel(level);
    std::string text;
    engine::JsonError error;
    if (!engine::readJsonFile(path, text, error)) {
        cards.clear();
        deck.clear();
        engine::log("read json file %s failed because of %s", path.c_str(), error.reason.c_str());
        return;
    }
    ParseLevelText(text, path);
}

void CLevel::addFloatCard(CCardInfo& card) {
    cards.push_back(card);
}

// The name is used only in log lines. True means the text was a JSON object, not that it held any
// cards: a missing or mistyped "cards" or "deck" leaves that list empty and still gives true.
bool CLevel::ParseLevelText(const std::string& text, const std::string& name) {
    cards.clear();
    deck.clear();
    rapidjson::Document doc;
    engine::JsonError error;
    if (!engine::parseJson(text, doc, error)) {
        engine::log("read json file %s failed because of %s", name.c_str(), error.reason.c_str());
        return false;
    }
    if (!doc.IsObject()) {
        engine::log("CLevel::ParseLevelData() %s: the level is not a JSON object", name.c_str());
        return false;
    }

    auto cardsIt = doc.FindMember("cards");
    if (cardsIt != doc.MemberEnd() && !cardsIt->value.IsArray()) {
        engine::log("CLevel::ParseLevelData() %s: \"cards\" is not an array", name.c_str());
    }
    if (cardsIt != doc.MemberEnd() && cardsIt->value.IsArray()) {
        const auto& array = cardsIt->value;
        const rapidjson::SizeType count = cappedSize(array, kMaxTableCards, "cards", name);
        for (rapidjson::SizeType i = 0; i < count; ++i) {
            const auto& element = array[i];
            if (!element.IsObject()) {
                engine::log("CLevel::ParseLevelData() %s: card %u skipped, not an object",
                            name.c_str(), i);
                continue;
            }
            // Left unset because a successful readInt fills each one, and the first failure skips
            // the card before any of them is used.
            int32_t x, y, r, id, code;
            if (!readInt(element, "x", x, name, i) || !readInt(element, "y", y, name, i) ||
                !readInt(element, "r", r, name, i) || !readInt(element, "id", id, name, i) ||
                !readInt(element, "prop", code, name, i)) {
                continue;
            }
            if (!withinTable(x, "x", kFarthestPosition, name, i) ||
                !withinTable(y, "y", kFarthestPosition, name, i) ||
                !withinTable(r, "r", kLargestRotation, name, i)) {
                continue;
            }
            if (!IsTableCardId(id)) {
                engine::log(
                    "CLevel::ParseLevelData() %s: card %u skipped, id %d is not a table card",
                    name.c_str(), i, id);
                continue;
            }
            // The hammer is open whatever its file code says; for other ids the code decides.
            int32_t prop = id == kHammerCardId ? PROP_OPEN : PropKindFromFileCode(code);
            // The index counts file positions, skipped entries included: if the third entry is
            // dropped, the fourth still gets 4. This keeps a card's identity the same whether or
            // not its neighbours load.
            CCardInfo info(x, y, r, id, prop, static_cast<int32_t>(i) + 1);
            addFloatCard(info);
        }
    }

    auto deckIt = doc.FindMember("deck");
    if (deckIt != doc.MemberEnd() && !deckIt->value.IsArray()) {
        engine::log("CLevel::ParseLevelData() %s: \"deck\" is not an array", name.c_str());
    }
    if (deckIt != doc.MemberEnd() && deckIt->value.IsArray()) {
        const auto& array = deckIt->value;
        const rapidjson::SizeType count = cappedSize(array, kMaxDeckCards, "deck cards", name);
        for (rapidjson::SizeType i = 0; i < count; ++i) {
            // The type is tested first, because GetInt may be called only on an integer. A skipped
            // entry leaves no gap, so the later deck cards move up and keep their order.
            if (!array[i].IsInt() || !IsStandardCardId(array[i].GetInt())) {
                engine::log(
                    "CLevel::ParseLevelData() %s: deck entry %u skipped, not a card id 1-52",
                    name.c_str(), i);
                continue;
            }
            deck.push_back(array[i].GetInt());
        }
    }
    return true;
}
