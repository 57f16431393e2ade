#pragma once

#include <SDL.h>

namespace engine {

// What the renderer learns from a picture's pixels once, when it first draws it.
struct PictureScan {
    // No pixel lets anything through: drawn as a plain write.
    bool opaque = false;
    // A rectangle around the middle where every pixel is fully transparent (a frame, a ring),
    // in the picture's pixels; empty when there is none worth knowing. Drawing the picture
    // leaves what is there untouched, so a change of it needs no redrawing there.
    SDL_Rect clearInside{0, 0, 0, 0};
};

// `pixels` are ARGB8888, `pitch` bytes a row.
PictureScan scanPicture(const void* pixels, int pitch, int width, int height);

} // namespace engine
