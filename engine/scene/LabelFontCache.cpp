/*
 * Opens TrueType fonts through SDL_ttf on first request and hands out the same handle for the same
 * name, size and outline afterwards. get() starts SDL_ttf when needed; closeAll(), run from a
 * shutdown hook, closes the fonts and stops the library if it was started here.
 */
#include "engine/scene/LabelFontCache.h"

#include "engine/base/Log.h"
#include "engine/base/ShutdownHooks.h"
#include "engine/platform/FileUtils.h"

namespace engine {

LabelFontCache* LabelFontCache::getInstance() {
    static LabelFontCache* instance = [] {
        addShutdownHook([] { LabelFontCache::getInstance()->closeAll(); });
        return new LabelFontCache();
    }();
    return instance;
}

// Fonts have to be closed before TTF_Quit. Handles given out by get() are dead afterwards.
void LabelFontCache::closeAll() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
    if (startedTtf_ && TTF_WasInit()) {
        TTF_Quit();
    }
    startedTtf_ = false;
}

// The cache keeps ownership of the handle, so callers must not close it.
TTF_Font* LabelFontCache::get(const std::string& fontFile, int pointSize, int outline) {
    if (pointSize <= 0) {
        return nullptr;
    }
    auto key = std::make_tuple(fontFile, pointSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            log("Label: SDL_ttf failed to start: %s", TTF_GetError());
            return nullptr;
        }
        startedTtf_ = true;
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pointSize);
    if (!font) {
        log("Label: cannot open font \"%s\"%s%s", fontFile.c_str(), path.empty() ? "" : ": ",
            path.empty() ? "" : TTF_GetError());
        return nullptr; // not cached: the file may appear later (assets still being made)
    }
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    fonts_[key] = font;
    return font;
}

} // namespace engine
