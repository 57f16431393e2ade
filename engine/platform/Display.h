#pragma once

#include <string>

namespace engine {

// Opens SDL's video for the game's window. False, with SDL's words, when there is no display:
// without an X or Wayland display SDL falls back to its offscreen driver, and a window there is
// one nobody sees, so that counts as none unless SDL_VIDEODRIVER asked for it.
bool openDisplay(std::string& reason);
void closeDisplay();

// An error box for a player who started the game from the desktop and has no terminal to read.
// Only on a display openDisplay() found (never on SDL's offscreen or dummy driver).
void showErrorBox(const std::string& title, const std::string& message);

} // namespace engine
