#pragma once

#include "engine/base/Types.h"

#include <SDL_ttf.h>

#include <string>

struct SDL_Surface;

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    Color4B color = Color4B::WHITE;
    Color4B outlineColor = Color4B::BLACK;
    int outline = 0; // pixels; 0 for none
    // Lines longer than this break at a blank (or between CJK characters); 0 breaks only at
    // newlines.
    int wrapWidth = 0;
    TextHAlignment hAlign = TextHAlignment::LEFT;
};

// Lays out UTF-8 text in lines and renders it, outline under fill, into a new RGBA surface
// (the caller owns it). Null for text with nothing to show. `plain` draws the fill; `outlined`
// is the same face opened with the outline set, or null when there is no outline.
SDL_Surface* rasterizeText(TTF_Font* plain, TTF_Font* outlined, const std::string& text,
                           const TextStyle& style);

} // namespace engine
