#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// The flat top-level dictionary of an XML property list, as particle designers export it:
// numbers (<real>, <integer>), strings and booleans. Nested containers are skipped.
class PlistDict {
public:
    using Value = std::variant<double, std::string, bool>;

    static std::optional<PlistDict> parse(const std::string& xml, std::string* error);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // A number, a boolean (0/1) or a numeric string; `fallback` for anything else.
    double number(const std::string& key, double fallback = 0.0) const;
    std::string string(const std::string& key) const;
    size_t size() const { return values_.size(); }

private:
    std::map<std::string, Value> values_;
};

} // namespace engine
