/*
 * Reads the top-level dictionary of an XML property list into a map, then answers lookups by key.
 * Parsing pairs each key element with the node right after it and keeps numbers, strings and
 * booleans. Lookups don't fail: a missing or unsuitable value yields the fallback or an empty
 * string.
 */
#include "engine/particles/PlistReader.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace engine {

std::optional<PlistDict> PlistDict::parse(const std::string& xml, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PlistDict> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return fail(std::string("XML error: ") + parsed.description());
    }
    pugi::xml_node root = doc.child("plist");
    // The dictionary is also accepted as the document's root, without a plist element around it.
    pugi::xml_node dict = root ? root.child("dict") : doc.child("dict");
    if (!dict) {
        return fail("no top-level dict");
    }

    PlistDict out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // A key followed directly by another key stores nothing, and the second key is then read
        // in its own turn. When a key repeats, its last readable value wins.
        pugi::xml_node value = key.next_sibling();
        if (!value) {
            break;
        }
        const char* kind = value.name();
        if (!std::strcmp(kind, "real") || !std::strcmp(kind, "integer")) {
            const char* text = value.child_value();
            char* end = nullptr;
            double d = std::strtod(text, &end);
            if (end == text) {
                continue; // an empty or garbled number counts as missing
            }
            out.values_[key.child_value()] = d;
        } else if (!std::strcmp(kind, "string")) {
            out.values_[key.child_value()] = std::string(value.child_value());
        } else if (!std::strcmp(kind, "true") || !std::strcmp(kind, "false")) {
            out.values_[key.child_value()] = !std::strcmp(kind, "true");
        }
    }
    return out;
}

double PlistDict::number(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (auto* d = std::get_if<double>(&it->second)) {
        return *d;
    }
    if (auto* b = std::get_if<bool>(&it->second)) {
        return *b ? 1.0 : 0.0;
    }
    // Neither a double nor a boolean, so it must hold a string. Leading digits are enough: "12px"
    // gives 12, while "px" gives the fallback.
    const std::string& s = std::get<std::string>(it->second);
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    return end == s.c_str() ? fallback : d;
}

std::string PlistDict::string(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return "";
    }
    if (auto* s = std::get_if<std::string>(&it->second)) {
        return *s;
    }
    // Numbers and booleans aren't turned into text; they read like a missing key.
    return "";
}

} // namespace engine
