#pragma once

#include <SDL.h>

namespace engine {

// How SDL's software renderer can draw a quad with the result of its two triangles, many times
// faster: a filled rectangle, a copy of a whole-pixel piece of the page (upright, mirrored or
// turned), or, for anything else (a skew, uneven colours, a piece cut at a fraction of a
// pixel), the triangles themselves.
struct QuadShape {
    enum class Kind : uint8_t { Triangles, Fill, Copy, Turned };
    Kind kind = Kind::Triangles;
    SDL_Rect src{};     // Copy, Turned: page pixels
    SDL_Rect dst{};     // Fill, Copy: frame pixels, cut to whole pixels as the triangles are
    SDL_FRect turned{}; // Turned: the unturned rectangle, turned about its centre
    double angle = 0.0; // Turned: degrees, clockwise on screen
    SDL_RendererFlip flip = SDL_FLIP_NONE;

    bool scaled() const { return kind == Kind::Copy && (src.w != dst.w || src.h != dst.h); }
};

// Corners bottom-left, bottom-right, top-right, top-left as the queue holds them.
QuadShape shapeOf(const SDL_Vertex v[4], bool textured, int pageWidth, int pageHeight);

// A scaled copy larger than `clip` cut down to the whole source pixels that land inside it (its
// ends rounded outwards, so it still covers all it did there), so a background far larger than
// the frame is never stretched whole. Anything else comes back as it was.
QuadShape cropToClip(const QuadShape& shape, const SDL_Rect& clip);

} // namespace engine
