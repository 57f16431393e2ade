/*
 * Starts and stops SDL's video and remembers whether a player can see it. `openDisplay` sets both
 * flags on success only, and the other two functions act on them.
 */
#include "engine/platform/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
bool g_open = false;
bool g_visible = false; // a real display, where a box can be seen
} // namespace

bool openDisplay(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                                 std::strcmp(driver, "dummy") == 0);
    // An invisible driver nobody asked for counts as failure, so the start is undone here and
    // `closeDisplay` has nothing left to quit.
    if (invisible && (asked == nullptr || *asked == '\0')) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        reason = "neither an X nor a Wayland display answered";
        return false;
    }
    g_open = true;
    g_visible = !invisible;
    return true;
}

void closeDisplay() {
    // SDL counts subsystem starts, so an unmatched quit could take video away from another user.
    if (g_open) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    g_open = false;
    g_visible = false;
}

void showErrorBox(const std::string& title, const std::string& message) {
    if (g_visible) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
    }
}

} // namespace engine
