/*
 * Reads a layout node's JSON values with type and range checks, so a bad value turns into a
 * default and a log line instead of reaching the node being built. Each typed read looks its key
 * up through find: an absent key gives the default silently, an unfit value is reported through
 * complain. The object and the file name are held by reference and must outlive the reader.
 */
#include "engine/ui/LayoutFields.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

const rapidjson::Value* LayoutFields::find(const char* key) const {
    auto it = object_.FindMember(key);
    return it == object_.MemberEnd() ? nullptr : &it->value;
}

bool LayoutFields::has(const char* key) const {
    // Tells presence, not fitness: a key set to JSON null counts as present here, and the typed
    // reads report it as a wrong type.
    return find(key) != nullptr;
}

void LayoutFields::complain(const std::string& what) const {
    log("LayoutLoader: \"%s\" node \"%s\": %s", file_.c_str(), node_.c_str(), what.c_str());
}

void LayoutFields::wrongType(const char* key, const char* expected) const {
    complain(std::string("\"") + key + "\" should be " + expected + "; using the default");
}

std::string LayoutFields::string(const char* key, const std::string& def) const {
    const rapidjson::Value* v = find(key);
    if (v == nullptr) {
        return def;
    }
    if (!v->IsString()) {
        wrongType(key, "a string");
        return def;
    }
    // The explicit length keeps any text after an embedded zero character.
    return std::string(v->GetString(), v->GetStringLength());
}

bool LayoutFields::boolean(const char* key, bool def) const {
    const rapidjson::Value* v = find(key);
    if (v == nullptr) {
        return def;
    }
    if (!v->IsBool()) {
        wrongType(key, "true or false");
        return def;
    }
    return v->GetBool();
}

int LayoutFields::integer(const char* key, int def) const {
    const rapidjson::Value* v = find(key);
    if (v == nullptr) {
        return def;
    }
    if (v->IsInt()) {
        return v->GetInt();
    }
    // 24.0 is as good as 24; the range is checked before any conversion.
    if (v->IsNumber()) {
        const double d = v->GetDouble();
        // The bound keeps the cast to int defined: 3e9 is refused here, and 24.5 fails the
        // whole-number test.
        if (std::abs(d) < 2147483647.0 && d == std::trunc(d)) {
            return int(d);
        }
    }
    wrongType(key, "an integer");
    return def;
}

namespace {

// A layout is measured in design points; nothing in one comes near a million, and a number
// beyond that would only overflow the sizes and pixel counts worked out from it.
constexpr double kLargestNumber = 1e6;

bool reasonable(const rapidjson::Value& v) {
    // IsNumber has to pass before GetDouble may be called. Exactly 1000000 is still accepted, with
    // either sign.
    return v.IsNumber() && std::abs(v.GetDouble()) <= kLargestNumber;
}

} // namespace

float LayoutFields::number(const char* key, float def) const {
    const rapidjson::Value* v = find(key);
    if (v == nullptr) {
        return def;
    }
    if (!reasonable(*v)) {
        wrongType(key, "a number within a million");
        return def;
    }
    return float(v->GetDouble());
}

Vec2 LayoutFields::pair(const char* key, Vec2 def) const {
    const rapidjson::Value* v = find(key);
    if (v == nullptr) {
        return def;
    }
    // The array and size tests come first, so the two elements exist before they are indexed.
    if (!v->IsArray() || v->Size() != 2 || !reasonable((*v)[0]) || !reasonable((*v)[1])) {
        wrongType(key, "[x, y] within a million");
        return def;
    }
    return Vec2(float((*v)[0].GetDouble()), float((*v)[1].GetDouble()));
}

Vec2 LayoutFields::scale(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (v != nullptr && reasonable(*v)) {
        float s = float(v->GetDouble());
        return Vec2(s, s);
    }
    if (v != nullptr && !v->IsArray()) {
        wrongType(key, "a number or [sx, sy] within a million");
        return Vec2(1.f, 1.f);
    }
    // Reached by an array, or by a missing key, for which pair quietly gives (1, 1).
    return pair(key, Vec2(1.f, 1.f));
}

std::optional<Color4B> LayoutFields::color(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (v == nullptr) {
        return std::nullopt;
    }
    bool ok = v->IsArray() && (v->Size() == 3 || v->Size() == 4);
    for (rapidjson::SizeType i = 0; ok && i < v->Size(); ++i) {
        // IsInt also refuses 255.0, which JSON parsing stores as a double; the range test lets the
        // later cast to uint8_t keep the value.
        ok = (*v)[i].IsInt() && (*v)[i].GetInt() >= 0 && (*v)[i].GetInt() <= 255;
    }
    if (!ok) {
        wrongType(key, "[r, g, b] or [r, g, b, a] of 0-255");
        return std::nullopt;
    }
    auto c = [&](rapidjson::SizeType i) { return uint8_t((*v)[i].GetInt()); };
    return Color4B(c(0), c(1), c(2), v->Size() == 4 ? c(3) : 255);
}

std::string LayoutFields::path(const char* key) const {
    std::string p = string(key, "");
    // An empty path, from a missing key or a wrong type, passes through without a second log line.
    if (!p.empty() && !FileUtils::isSafeRelativePath(p)) {
        complain(std::string("\"") + key + "\" \"" + p + "\" leaves the asset root; refused");
        return "";
    }
    return p;
}

} // namespace engine::ui
