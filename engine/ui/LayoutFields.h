#pragma once

#include "engine/base/Types.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>

namespace engine::ui {

// Typed reads of one layout node's keys. A missing key gives the default quietly; a key of the
// wrong type gives the default and one log line naming the file, the node and the key.
class LayoutFields {
public:
    LayoutFields(const rapidjson::Value& object, const std::string& file, std::string node)
        : object_(object), file_(file), node_(std::move(node)) {}

    bool has(const char* key) const;
    std::string string(const char* key, const std::string& def) const;
    bool boolean(const char* key, bool def) const;
    int integer(const char* key, int def) const;
    float number(const char* key, float def) const;
    // [x, y] of numbers.
    Vec2 pair(const char* key, Vec2 def) const;
    // A number (both axes) or [sx, sy].
    Vec2 scale(const char* key) const;
    // [r, g, b] (alpha 255) or [r, g, b, a], each 0-255.
    std::optional<Color4B> color(const char* key) const;
    // An asset path that stays inside the asset root; "" (with a log line) for one that would
    // leave it.
    std::string path(const char* key) const;

    // Logs "LayoutLoader: FILE node NODE: what".
    void complain(const std::string& what) const;
    const std::string& nodeName() const { return node_; }

private:
    const rapidjson::Value* find(const char* key) const;
    void wrongType(const char* key, const char* expected) const;

    const rapidjson::Value& object_;
    const std::string& file_;
    std::string node_;
};

} // namespace engine::ui
