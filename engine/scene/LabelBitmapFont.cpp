/*
 * Reads a bitmap font description into lookup tables and turns text into the code points that
 * index them. parseBitmapFont goes line by line, tells a line's kind by its first word and takes
 * the values through readPairs and toInt; kinds it does not know are passed over. Completeness is
 * checked after the last line, so a font that is returned has a file name for each page and glyphs
 * whose page numbers exist. A layout then feeds the output of decodeUtf8 to glyph() and
 * kerningBetween().
 */
#include "engine/scene/LabelBitmapFont.h"

#include <charconv>
#include <sstream>

namespace engine {

// The pointer leads into the glyph table, so it must not outlive the font. It is null when the
// font lacks the character.
const BitmapFontGlyph* BitmapFont::glyph(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerningBetween(uint32_t first, uint32_t second) const {
    // Widened to 64 bits before the shift, as shifting a 32-bit value by 32 is undefined.
    auto it = kerning.find(uint64_t(first) << 32 | second);
    return it == kerning.end() ? 0 : it->second;
}

namespace {

// One line's key=value pairs; values may be quoted and hold blanks.
std::unordered_map<std::string, std::string> readPairs(const std::string& line, size_t from) {
    std::unordered_map<std::string, std::string> pairs;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without an equals sign is skipped. An empty key at this point means the end of
        // the line.
        if (i >= line.size() || line[i] != '=') {
            if (key.empty()) {
                break;
            }
            continue;
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                close = line.size();
            }
            value = line.substr(i + 1, close - i - 1);
            // After an unclosed quote this leaves i one past the line's size, which ends the outer
            // loop.
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                ++i;
            }
            value = line.substr(valueStart, i - valueStart);
        }
        pairs[key] = value;
    }
    return pairs;
}

// A missing key, a value that does not start with a number and one too large for an int all give
// 0. Text after the digits is ignored, so "12px" gives 12.
int toInt(const std::unordered_map<std::string, std::string>& pairs, const char* key) {
    auto it = pairs.find(key);
    if (it == pairs.end()) {
        return 0;
    }
    int value = 0;
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    return value;
}

} // namespace

std::optional<BitmapFont> parseBitmapFont(const std::string& text, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<BitmapFont> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    BitmapFont font;
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t tagEnd = line.find_first_of(" \t\r");
        std::string tag = line.substr(0, tagEnd);
        if (tagEnd == std::string::npos) {
            tagEnd = line.size();
        }
        if (tag == "common") {
            auto p = readPairs(line, tagEnd);
            font.lineHeight = toInt(p, "lineHeight");
            font.base = toInt(p, "base");
            haveCommon = true;
        } else if (tag == "page") {
            auto p = readPairs(line, tagEnd);
            int id = toInt(p, "id");
            if (id < 0 || id > 255 || p.find("file") == p.end()) {
                return fail("bad page line");
            }
            // Page lines may come in any order: id 2 arriving first makes three entries, and those
            // left unfilled are caught by the check for empty names below.
            if (size_t(id) >= font.pages.size()) {
                font.pages.resize(size_t(id) + 1);
            }
            font.pages[size_t(id)] = p["file"];
        } else if (tag == "char") {
            auto p = readPairs(line, tagEnd);
            int id = toInt(p, "id");
            if (id < 0) {
                continue;
            }
            BitmapFontGlyph g;
            g.x = toInt(p, "x");
            g.y = toInt(p, "y");
            g.width = toInt(p, "width");
            g.height = toInt(p, "height");
            g.xOffset = toInt(p, "xoffset");
            g.yOffset = toInt(p, "yoffset");
            g.xAdvance = toInt(p, "xadvance");
            g.page = toInt(p, "page");
            if (g.width < 0 || g.height < 0) {
                continue;
            }
            font.glyphs[uint32_t(id)] = g;
        } else if (tag == "kerning") {
            auto p = readPairs(line, tagEnd);
            // Without its cast to uint32_t a negative second value would sign-extend and overwrite
            // the half that holds the first.
            font.kerning[uint64_t(uint32_t(toInt(p, "first"))) << 32 |
                         uint32_t(toInt(p, "second"))] = toInt(p, "amount");
        }
    }
    if (!haveCommon) {
        return fail("no common line");
    }
    if (font.pages.empty()) {
        return fail("no page");
    }
    for (const auto& page : font.pages) {
        if (page.empty()) {
            return fail("a page has no file");
        }
    }
    if (font.glyphs.empty()) {
        return fail("no glyph");
    }
    // Done after the whole text is read, because a char line may come before its page line.
    for (const auto& [id, g] : font.glyphs) {
        if (g.page < 0 || size_t(g.page) >= font.pages.size()) {
            return fail("a glyph names a missing page");
        }
    }
    return font;
}

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = i + size_t(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + size_t(k)] & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
            }
        }
        if (!ok) {
            // Steps over the lead byte alone, so that what follows is read afresh: C3 41 gives
            // U+FFFD and then 'A'.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

} // namespace engine
