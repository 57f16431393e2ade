#include "app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Shutdown.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DesktopAdNetwork.h"
#include "engine/services/DesktopPlatformBridge.h"
#include "engine/services/DesktopPurchaseService.h"
#include "engine/services/PlatformBridge.h"
#include "engine/services/Purchases.h"
#include "engine/services/SceneAdPresenter.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

void installServices(bool headless) {
    if (headless) {
        engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudioBackend>());
    } else {
        engine::AudioEngine::setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    }
    // House ads a player can close, and a rewarded panel that pays after its countdown.
    auto ads = std::make_unique<engine::DesktopAdNetwork>();
    ads->setPresenter(std::make_unique<engine::SceneAdPresenter>(*ads, "fonts/Borghs_Normal.ttf"));
    engine::AdNetwork::set(std::move(ads));
    engine::PurchaseService::set(std::make_unique<engine::DesktopPurchaseService>());
    engine::PlatformBridge::set(std::make_unique<engine::DesktopPlatformBridge>());
    // The mixer has to close before SDL goes.
    engine::addShutdownHook([] { engine::AudioEngine::end(); });
}

} // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 && argv[0] != nullptr ? argv[0] : "gloamdeck";
    const engine::CommandLineResult parsed = engine::parseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "%s\n\n%s", parsed.error.c_str(),
                     engine::commandLineUsage(program).c_str());
        return 2;
    }
    const engine::CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::fputs(engine::commandLineUsage(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Gloamdeck %s\n", GLOAMDECK_VERSION);
        return 0;
    }
    if (options.autoplay || !options.tourDir.empty()) {
        std::fprintf(stderr, "%s: --autoplay and --tour are not part of this build\n",
                     program.c_str());
        return 2;
    }

    // The running binary, not argv[0]: a game started from PATH has no directory in argv[0].
    engine::FileUtils::getInstance()->configure(options.assetsDir, "");
    if (!options.profileFile.empty()) {
        engine::KeyValueStore::setPath(options.profileFile);
    }
    if (!options.language.empty()) {
        engine::setLanguageOverride(options.language);
    }
    installServices(options.headless);

    int status = 0;
    {
        AppDelegate app;
        if (options.windowWidth > 0 && options.windowHeight > 0) {
            app.setFrameSize(options.windowWidth, options.windowHeight);
        }
        app.setFullscreen(options.fullscreen);
        app.setHeadless(options.headless);
        status = app.run();
    }
    SDL_Quit();
    return status;
}
