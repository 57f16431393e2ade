#pragma once

// What a benchmark's game runs with, as the game's main() sets it up: the profile, the content
// found beside the program, the mixer for sound, and the desktop's bridge, ads and store.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DesktopAdNetwork.h"
#include "engine/services/DesktopPlatformBridge.h"
#include "engine/services/DesktopPurchaseService.h"
#include "engine/services/NoFillAdNetwork.h"
#include "engine/services/PlatformBridge.h"
#include "engine/services/Purchases.h"
#include "engine/services/ScenePurchasePresenter.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

namespace bench {

enum class Services {
    Window,   // no ads and the store's dialogue on the scene, as a player's window has them
    Headless, // the plain desktop ads and store of an offscreen run
};

inline void installGameServices(Services kind, const std::string& profile, const char* argv0) {
    using namespace engine;
    FileUtils::getInstance()->configure("", argv0);
    KeyValueStore::setPath(profile);
    AudioEngine::setBackend(std::make_unique<SdlMixerAudioBackend>());
    if (kind == Services::Window) {
        AdNetwork::set(std::make_unique<NoFillAdNetwork>());
        PurchaseService::set(makeDesktopStoreWithPanel());
    } else {
        AdNetwork::set(std::make_unique<DesktopAdNetwork>());
        PurchaseService::set(std::make_unique<DesktopPurchaseService>());
    }
    PlatformBridge::set(std::make_unique<DesktopPlatformBridge>());
}

// A display other than SDL's stand-ins, or none.
inline bool haveDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

} // namespace bench
