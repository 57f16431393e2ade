#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A bitmap font read from an AngelCode text .fnt file: the glyph rectangles on the page
// images, their offsets and advances, and kerning pairs. Only the text variant is read.
struct BitmapFontGlyph {
    int x = 0, y = 0, width = 0, height = 0; // on the page, pixels, y down
    int xOffset = 0, yOffset = 0;            // from the pen position and the line top
    int xAdvance = 0;
    int page = 0;
};

struct BitmapFont {
    int lineHeight = 0;
    int base = 0;
    std::vector<std::string> pages; // page file names, relative to the .fnt file's folder
    std::unordered_map<uint32_t, BitmapFontGlyph> glyphs;
    std::unordered_map<uint64_t, int> kerning; // (first << 32 | second) -> amount

    const BitmapFontGlyph* glyph(uint32_t codepoint) const;
    int kerningBetween(uint32_t first, uint32_t second) const;
};

// Parses the text of a .fnt file. Returns nothing, with the reason in `error`, when the file
// lacks its "common" line, names no page, or has no glyph.
std::optional<BitmapFont> parseBitmapFont(const std::string& text, std::string* error);

// Decodes UTF-8 into code points; a broken sequence yields U+FFFD and parsing resumes.
std::vector<uint32_t> decodeUtf8(const std::string& text);

} // namespace engine
