/*
 * Turns UTF-8 text into a picture in two steps: breaking and measuring it into a TextLayout, then
 * drawing that layout line by line into a new 32-bit surface. Measuring needs the plain font
 * alone, and drawing relies on the widths and line skip stored in the layout instead of measuring
 * again. Both steps must be given a style with the same outline, because the layout's size already
 * includes it on each side. No state is kept between calls.
 */
#include "engine/scene/LabelTextRaster.h"

#include "engine/scene/LabelBitmapFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// The halfwidth forms from 0xFF61 to 0xFFDC are left out, so a run of halfwidth katakana is kept
// together like a Latin word, while 0x4E2D offers a break on either side.
bool isWideScript(uint32_t cp) {
    return cp >= 0x2E80 && cp < 0xFFFF && !(cp >= 0xFF61 && cp <= 0xFFDC);
}

// The lead byte tells the length and each byte after it carries six bits: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Greedy line breaking: the longest prefix that fits, cut at the last blank or between two
// wide (CJK) characters; a single word wider than the line is cut where it overflows.
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    std::vector<uint32_t> cps = decodeUtf8(text);
    std::vector<uint32_t> line;
    auto encode = [](const std::vector<uint32_t>& v, size_t from, size_t to) {
        std::string s;
        for (size_t i = from; i < to; ++i) {
            appendUtf8(s, v[i]);
        }
        return s;
    };
    auto flush = [&] {
        lines.push_back(encode(line, 0, line.size()));
        line.clear();
    };
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            flush();
            continue;
        }
        if (cp == '\r') {
            continue;
        }
        line.push_back(cp);
        // A line of one character is kept even when it is too wide, so every cut leaves at least
        // one character before it.
        if (wrapWidth <= 0 || line.size() < 2 ||
            textWidth(font, encode(line, 0, line.size())) <= wrapWidth) {
            continue;
        }
        // Overflow: find where to cut.
        size_t cut = 0;
        // Searches backwards so that the latest break wins. When "ab cd" overflows at the d, i = 4
        // lies between c and d, and i = 3 has the blank before it: "ab" is flushed and "cd" starts
        // the next line.
        for (size_t i = line.size() - 1; i > 0; --i) {
            if (line[i - 1] == ' ' || line[i] == ' ' ||
                (isWideScript(line[i - 1]) || isWideScript(line[i]))) {
                cut = i;
                break;
            }
        }
        if (cut == 0) {
            cut = line.size() - 1;
        }
        std::vector<uint32_t> rest(line.begin() + long(cut), line.end());
        line.resize(cut);
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        flush();
        // When the overflowing character is itself a blank, nothing is left here and the next line
        // starts with the following word.
        while (!rest.empty() && rest.front() == ' ') {
            rest.erase(rest.begin());
        }
        line = std::move(rest);
    }
    // The last line has no newline to flush it; a text that ends in a newline gets an empty last
    // line this way.
    flush();
    return lines;
}

// Null stands for an empty line as well as a failed render. The caller draws nothing then, but the
// line keeps its place because y comes from its index. A surface returned is the caller's to free.
SDL_Surface* renderLine(TTF_Font* font, const std::string& line, Color4B color) {
    if (line.empty()) {
        return nullptr;
    }
    SDL_Surface* s =
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    return s;
}

void blitOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect to{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

} // namespace

TextLayout measureLines(TTF_Font* plain, std::vector<std::string> lines, const TextStyle& style) {
    TextLayout layout;
    if (!plain) {
        return layout;
    }
    int outline = std::max(0, style.outline);
    layout.lineSkip = TTF_FontLineSkip(plain);
    int maxWidth = 0;
    for (const auto& l : lines) {
        layout.widths.push_back(textWidth(plain, l));
        maxWidth = std::max(maxWidth, layout.widths.back());
    }
    layout.lines = std::move(lines);
    // A width of 0 is what empty() tests, so a text of newlines alone counts as empty although its
    // lines are filled in.
    if (maxWidth == 0) {
        return layout;
    }
    // The box keeps the whole wrap width, so that centred and right-aligned lines are placed
    // against it; a wider line stretches the box.
    int boxWidth = style.wrapWidth > 0 ? std::max(maxWidth, style.wrapWidth) : maxWidth;
    layout.width = boxWidth + 2 * outline;
    layout.height = int(layout.lines.size()) * layout.lineSkip + 2 * outline;
    return layout;
}

TextLayout layoutText(TTF_Font* plain, const std::string& text, const TextStyle& style) {
    if (!plain || text.empty()) {
        return {};
    }
    return measureLines(plain, breakLines(plain, text, style.wrapWidth), style);
}

SDL_Surface* rasterizeLayout(TTF_Font* plain, TTF_Font* outlined, const TextLayout& layout,
                             const TextStyle& style) {
    if (!plain || layout.empty()) {
        return nullptr;
    }
    // The padding follows the style, since the layout's size contains it, even when there is no
    // font to draw an outline with.
    int pad = std::max(0, style.outline);
    int outline = outlined ? pad : 0;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        return nullptr;
    }
    // The clear colour is the bottom layer's colour at zero alpha, so blending its
    // anti-aliased edges over it does not darken them.
    Color4B under = outline > 0 ? style.outlineColor : style.color;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, under.r, under.g, under.b, 0));
    int inner = layout.width - 2 * pad;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        int x = 0;
        // With an inner width of 100 and a line of 40, x is 30 when centred and 60 when
        // right-aligned.
        if (style.hAlign == TextHAlignment::CENTER) {
            x = (inner - layout.widths[i]) / 2;
        } else if (style.hAlign == TextHAlignment::RIGHT) {
            x = inner - layout.widths[i];
        }
        int y = int(i) * layout.lineSkip;
        if (outline > 0) {
            if (SDL_Surface* o = renderLine(outlined, layout.lines[i], style.outlineColor)) {
                blitOver(o, out, x, y);
                SDL_FreeSurface(o);
            }
        }
        if (SDL_Surface* f = renderLine(plain, layout.lines[i], style.color)) {
            // The outlined glyphs reach out by the outline on every side, so the fill is shifted
            // by the same amount to sit in their middle.
            blitOver(f, out, x + pad, y + pad);
            SDL_FreeSurface(f);
        }
    }
    return out;
}

SDL_Surface* rasterizeText(TTF_Font* plain, TTF_Font* outlined, const std::string& text,
                           const TextStyle& style) {
    TextStyle used = style;
    if (!outlined) {
        // Without an outlined font the layout must not reserve a border that would stay blank.
        used.outline = 0;
    }
    return rasterizeLayout(plain, outlined, layoutText(plain, text, used), used);
}

} // namespace engine
