/*
 * Loads content files as text and parses JSON text into a rapidjson document, refusing what breaks
 * the size or depth limit. readJsonFile() turns a name into a path and loads its bytes;
 * parseJson() takes that text, so a file needs both, in that order. While parsing, the reader's
 * events pass through DepthLimitedHandler into the document, which lets the handler stop at the
 * container that goes too deep. Both functions report a refusal by returning false and filling a
 * JsonError.
 */
#include "engine/platform/JsonFile.h"

#include "engine/platform/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <filesystem>

namespace engine {

namespace {

using rapidjson::SizeType;

// Hands the reader's events on to the document, refusing to open a container past the limit.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& doc) : doc_(doc) {}

    bool Null() { return doc_.Null(); }
    bool Bool(bool b) { return doc_.Bool(b); }
    bool Int(int i) { return doc_.Int(i); }
    bool Uint(unsigned u) { return doc_.Uint(u); }
    bool Int64(int64_t i) { return doc_.Int64(i); }
    bool Uint64(uint64_t u) { return doc_.Uint64(u); }
    bool Double(double d) { return doc_.Double(d); }
    bool RawNumber(const char* s, SizeType n, bool copy) { return doc_.RawNumber(s, n, copy); }
    bool String(const char* s, SizeType n, bool copy) { return doc_.String(s, n, copy); }
    bool Key(const char* s, SizeType n, bool copy) { return doc_.Key(s, n, copy); }
    bool StartObject() { return enter() && doc_.StartObject(); }
    bool EndObject(SizeType members) {
        // A closing event comes only for a container that enter() let open, so the count never
        // drops below zero.
        --depth_;
        return doc_.EndObject(members);
    }
    bool StartArray() { return enter() && doc_.StartArray(); }
    bool EndArray(SizeType elements) {
        --depth_;
        return doc_.EndArray(elements);
    }

    bool tooDeep() const { return tooDeep_; }

private:
    // A false answer makes the reader stop with a termination error. With the limit at 512, the
    // 512th nested array still opens (depth_ goes from 511 to 512) and the 513th ends the parse.
    bool enter() {
        if (depth_ >= kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }

    rapidjson::Document& doc_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

JsonError tooLarge(uintmax_t size) {
    return {"its size, " + std::to_string(size) + " bytes (at most " +
                std::to_string(kMaxJsonBytes) + ")",
            0};
}

} // namespace

bool parseJson(const std::string& text, rapidjson::Document& doc, JsonError& error) {
    if (text.size() > kMaxJsonBytes) {
        error = tooLarge(text.size());
        return false;
    }
    // Kept outside the lambda because Populate() learns only true or false from the generator.
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream memory(text.data(), text.size());
        // This wrapper skips a UTF-8 byte order mark at the start, which the reader would
        // otherwise reject as an invalid value.
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(memory);
        DepthLimitedHandler handler(target);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag>(in, handler);
        tooDeep = handler.tooDeep();
        return !result.IsError();
    };
    doc.Populate(generate);
    if (!result.IsError()) {
        return true;
    }
    // Asked first, because the reader itself knows only that a handler stopped it, not why.
    if (tooDeep) {
        error = {"nesting deeper than " + std::to_string(kMaxJsonDepth) + " at offset " +
                     std::to_string(result.Offset()),
                 result.Offset()};
    } else {
        error = {"an error at offset " + std::to_string(result.Offset()) + ": " +
                     rapidjson::GetParseError_En(result.Code()),
                 result.Offset()};
    }
    // Populate() leaves the old value in place when the generator fails, so a reused document
    // would still show its previous content.
    doc.SetNull();
    return false;
}

bool readJsonFile(const std::string& name, std::string& text, JsonError& error) {
    text.clear();
    if (!FileUtils::isSafeRelativePath(name)) {
        error = {"an unsafe name", 0};
        return false;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        error = {"a missing file", 0};
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // On an error file_size() returns the largest uintmax_t, which would look like an oversized
    // file, so the size counts only when ec is clear.
    if (!ec && size > kMaxJsonBytes) {
        error = tooLarge(size);
        return false;
    }
    const std::vector<uint8_t> data = FileUtils::readFile(path);
    text.assign(data.begin(), data.end());
    return true;
}

} // namespace engine
