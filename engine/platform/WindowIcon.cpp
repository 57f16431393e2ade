/*
 * Decodes a picture from the game's content into an SDL surface and gives it to the window; a
 * picture that can't be read or decoded ends in the log line and false.
 */
#include "engine/platform/WindowIcon.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace engine {

bool setWindowIcon(SDL_Window* window, const std::string& picture) {
    if (window == nullptr) {
        return false;
    }
    const std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(picture);
    SDL_RWops* rw =
        data.empty() ? nullptr : SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 has SDL_image close the stream, which reads straight from data.
    SDL_Surface* icon = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (icon == nullptr) {
        log("GLViewDesktop: no window icon from \"%s\"", picture.c_str());
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

} // namespace engine
