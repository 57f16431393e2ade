#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// The dim frame laid over the margins, on top of the background carried into them: darkest at
// the window's edges, lightest against the design area, so the mirrored continuation recedes
// and the seam at the design edge reads as the frame's inner rim.
struct MarginStrip {
    SDL_Rect rect; // whole frame pixels
    SDL_Color color;
};

// Strips of one colour each, on whole pixels so every renderer fills exactly the same pixels
// whatever part of the frame is drawn. Nothing when the design area fills the frame.
void shadeMargins(const SDL_Rect& content, int frameWidth, int frameHeight,
                  std::vector<MarginStrip>& out);

} // namespace engine
