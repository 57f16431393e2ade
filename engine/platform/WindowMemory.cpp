/*
 * Carries the window's size and full-screen flag from one run to the next through the key-value
 * store, checking the size against the same limits on reading and on writing.
 */
#include "engine/platform/WindowMemory.h"

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

namespace {
constexpr const char* kWidthKey = "windowwidth";
constexpr const char* kHeightKey = "windowheight";
constexpr const char* kFullscreenKey = "windowfullscreen";

bool sensible(int side) {
    return side >= WindowState::kMinSide && side <= WindowState::kMaxSide;
}
} // namespace

std::optional<WindowState> recallWindowState(KeyValueStore& store) {
    // One key is enough to go on; whatever else is absent takes the defaults below.
    if (!store.hasKey(kWidthKey) && !store.hasKey(kHeightKey) && !store.hasKey(kFullscreenKey)) {
        return std::nullopt;
    }
    WindowState state;
    state.width = store.getIntegerForKey(kWidthKey, 0);
    state.height = store.getIntegerForKey(kHeightKey, 0);
    state.fullscreen = store.getBoolForKey(kFullscreenKey, false);
    // One bad side drops both: 150 x 900 comes back as 0 x 0, with the flag kept.
    if (!sensible(state.width) || !sensible(state.height)) {
        log("WindowMemory: ignoring the remembered window size %dx%d", state.width, state.height);
        state.width = 0;
        state.height = 0;
    }
    return state;
}

void rememberWindowState(KeyValueStore& store, const WindowState& state) {
    // A size outside the limits leaves the stored pair as it was.
    if (sensible(state.width) && sensible(state.height)) {
        store.setIntegerForKey(kWidthKey, state.width);
        store.setIntegerForKey(kHeightKey, state.height);
    }
    store.setBoolForKey(kFullscreenKey, state.fullscreen);
    store.flush();
}

} // namespace engine
