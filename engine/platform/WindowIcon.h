#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// The picture the window manager shows for the window (title bar, task switcher), read from the
// game's content. A missing or broken picture leaves the system's glyph and a log line.
bool setWindowIcon(SDL_Window* window, const std::string& picture);

} // namespace engine
