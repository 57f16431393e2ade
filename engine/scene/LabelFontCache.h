#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace engine {

// Open TrueType fonts by asset name, size and outline width. An outline is a property of the
// open font in SDL_ttf, so each outline width gets its own handle rather than toggling one.
// Fonts stay open until the engine shuts down: a game uses a handful.
class LabelFontCache {
public:
    static LabelFontCache* getInstance();

    // Null, with a log line, when the file is missing or unreadable.
    TTF_Font* get(const std::string& fontFile, int pointSize, int outline);
    // At engine shutdown; fonts open again on demand afterwards.
    void closeAll();

private:
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    bool startedTtf_ = false;
};

} // namespace engine
