#pragma once

#include <rapidjson/fwd.h>

#include <cstddef>
#include <string>

namespace engine {

// Every JSON reader of content (levels, localisation, layouts) goes through here, so a hostile
// file is refused the same way everywhere: parsed without recursion, no deeper than
// kMaxJsonDepth, no larger than kMaxJsonBytes. Our own files are a few kilobytes and a few
// levels deep.
constexpr size_t kMaxJsonBytes = size_t{4} << 20;
constexpr int kMaxJsonDepth = 512;

// Why a text or file was refused, worded to follow "because of": "an error at offset 17:
// Missing a name for object member.", "nesting deeper than 512 at offset 1024", "a missing
// file", "its size, 45088768 bytes (at most 4194304)".
struct JsonError {
    std::string reason;
    size_t offset = 0;
};

// False, with `error` filled in, for text that is not one JSON value or is too deep or too large.
bool parseJson(const std::string& text, rapidjson::Document& doc, JsonError& error);

// Reads a content file through FileUtils. A file that is missing or larger than kMaxJsonBytes
// is not read (false, with `error`), so an oversized file costs nothing.
bool readJsonFile(const std::string& name, std::string& text, JsonError& error);

} // namespace engine
