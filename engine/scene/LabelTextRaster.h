#pragma once

#include "engine/base/Types.h"

#include <string>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    Color4B color = Color4B::kWhite;
    Color4B outlineColor = Color4B::kBlack;
    int outline = 0; // pixels; 0 for none
    // Lines longer than this break at a blank (or between CJK characters); 0 breaks only at
    // newlines.
    int wrapWidth = 0;
    TextHAlignment hAlign = TextHAlignment::LEFT;
};

// Text broken into lines and measured in pixels: the picture is `width` x `height`, outline
// included, each line `lineSkip` below the last.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int lineSkip = 0;
    int width = 0, height = 0;
    bool empty() const { return width == 0; }
};

// Breaks UTF-8 text into lines (at newlines, and to fit `style.wrapWidth` when it is set) and
// measures them with `plain`. Empty for text with nothing to show or no font.
TextLayout layoutText(TTF_Font* plain, const std::string& text, const TextStyle& style);
// Measures lines already broken, e.g. those laid out at another size.
TextLayout measureLines(TTF_Font* plain, std::vector<std::string> lines, const TextStyle& style);

// Renders a layout, outline under fill, into a new RGBA surface the caller owns. `plain` draws
// the fill; `outlined` is the same face opened with the outline set, or null for none.
SDL_Surface* rasterizeLayout(TTF_Font* plain, TTF_Font* outlined, const TextLayout& layout,
                             const TextStyle& style);
// Both steps at once.
SDL_Surface* rasterizeText(TTF_Font* plain, TTF_Font* outlined, const std::string& text,
                           const TextStyle& style);

} // namespace engine
