#pragma once

#include <optional>

namespace engine {

class KeyValueStore;

// The window as the player left it: its size in a window (not the screen's while full screen)
// and whether it was full screen. Kept in the profile's store beside the game's keys, under
// "windowwidth", "windowheight" and "windowfullscreen".
struct WindowState {
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    static constexpr int kMinSide = 200;
    static constexpr int kMaxSide = 16384;
};

// What the last run left; nothing when it left nothing, or (with a log line) a size that no
// window could have.
std::optional<WindowState> recallWindowState(KeyValueStore& store);
// Sets the keys and flushes them.
void rememberWindowState(KeyValueStore& store, const WindowState& state);

} // namespace engine
