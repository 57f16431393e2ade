#include "app/AppDelegate.h"
#include "app/Autoplay.h"
#include "app/FrameDriver.h"
#include "app/ScratchProfile.h"
#include "app/Tour.h"
#include "menus/StorePresenter.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Shutdown.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/Display.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DesktopPlatformBridge.h"
#include "engine/services/NoFillAdNetwork.h"
#include "engine/services/PlatformBridge.h"
#include "engine/services/Purchases.h"
#include "engine/services/SceneAdPresenter.h"

#ifdef GLOAMDECK_AUTOPLAY_SOLVER
#include "Solver.h"
#include "common/Singleton.h"
#include "data/CCardInfoManager.h"
#include "data/CLevel.h"
#endif

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

void installServices(bool headless, bool demoAds) {
    if (headless) {
        engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudioBackend>());
    } else {
        engine::AudioEngine::setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    }
    // The desktop has no ad network; the stand-ins (house ads a player can close, a rewarded
    // panel that pays after its countdown) are for demonstrations and the tour.
    if (demoAds) {
        engine::AdNetwork::set(engine::makeDemoAdsOnScene("fonts/Borghs_Normal.ttf"));
    } else {
        engine::AdNetwork::set(std::make_unique<engine::NoFillAdNetwork>());
    }
    engine::PurchaseService::set(makeDesktopStore());
    engine::PlatformBridge::set(std::make_unique<engine::DesktopPlatformBridge>());
    // The mixer has to close before SDL goes.
    engine::addShutdownHook([] { engine::AudioEngine::end(); });
}

// The level's winning line from the level tools' solver, linked into the executable only (the
// game library keeps no dependency on the tools).
std::optional<std::vector<LineMove>> solvedLine(int theme, int level, engine::Size design) {
#ifdef GLOAMDECK_AUTOPLAY_SOLVER
    CLevel file;
    file.level = theme * 100 + level;
    file.ParseLevelData();
    // The table deals through the card manager, which shuffles the ranks of each suit for a
    // level already won (and the last level counts as won once it is open); the solver reads ids
    // in sorted order, so it is given the ids of the cards the table actually dealt.
    Singleton<CCardInfoManager>::instance()->RenumberAsDealt(file);
    const levelgen::SolveResult solved =
        levelgen::solve(file, levelgen::DesignSize{design.width, design.height});
    if (solved.verdict != levelgen::Verdict::Winnable) {
        return std::nullopt;
    }
    return lineMovesOf(solved.line);
#else
    (void)theme;
    (void)level;
    (void)design;
    return std::nullopt;
#endif
}

// Launches the game without a window and hands the frames to `drive`, which steps them itself.
int runDriven(engine::Application& app, const std::function<int(FrameDriver&)>& drive) {
    engine::GLView::setDefaultFrameSize(app.getFrameSize());
    engine::GLView::setDefaultFactory(nullptr);
    app.initGLContextAttrs();
    int status = 1;
    if (app.applicationDidFinishLaunching()) {
        FrameDriver driver;
        status = drive(driver);
    } else {
        std::fprintf(stderr, "the game did not finish launching\n");
    }
    engine::shutdownEngine();
    return status;
}

// The folders the game's content comes in; an asset folder holding none of them is a mistake.
bool holdsGameContent(const std::string& dir) {
    std::error_code ec;
    for (const char* part : {"configs", "level", "theme", "ui", "fonts", "sound", "cards"}) {
        if (std::filesystem::is_directory(std::filesystem::path(dir) / part, ec)) {
            return true;
        }
    }
    return false;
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
#ifndef GLOAMDECK_AUTOPLAY_SOLVER
    if (options.autoplay) {
        std::fprintf(stderr, "%s: --autoplay needs the level solver, not part of this build\n",
                     program.c_str());
        return 2;
    }
#endif
    const bool driven = options.autoplay || !options.tourDir.empty();
    const bool windowed = !options.headless && !driven;
    // Said on the terminal, and in a box for a player who started the game from the desktop.
    auto refuse = [&](const std::string& message, int status = 1) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
        std::string lines = message; // one sentence a line in the box
        for (auto at = lines.find(". "); at != std::string::npos; at = lines.find(". ", at)) {
            lines.replace(at, 2, ".\n");
        }
        engine::showErrorBox("Gloamdeck", lines);
        return status;
    };
    // A window's signals come through SDL as a quit event; the rest are caught here.
    if (windowed) {
        std::string reason;
        if (!engine::openDisplay(reason)) {
            std::fprintf(stderr,
                         "%s: no display was found (%s); use --headless to run without a window\n",
                         program.c_str(), reason.c_str());
            return 1;
        }
    } else {
        engine::catchTerminationSignals();
        engine::Director::getInstance()->setFrameHook([] {
            if (engine::terminationRequested()) {
                engine::Director::getInstance()->end();
            }
        });
    }
    if (!options.assetsDir.empty() && !holdsGameContent(options.assetsDir)) {
        return refuse("--assets \"" + options.assetsDir +
                          "\" holds no game content (no configs, level, theme, ui, fonts, sound or "
                          "cards folder)",
                      2);
    }

    // The running binary, not argv[0]: a game started from PATH has no directory in argv[0].
    engine::FileUtils::getInstance()->configure(options.assetsDir, "");
    if (!options.language.empty()) {
        if (engine::languageTypeFromCode(engine::languageCodeFromLocale(options.language)) ==
            engine::LanguageType::OTHER) {
            std::fprintf(stderr,
                         "%s: warning: --lang \"%s\" is not a language of the game (en, zh); "
                         "using the desktop's language\n",
                         program.c_str(), options.language.c_str());
        } else {
            engine::setLanguageOverride(options.language);
        }
    }
    engine::log("Gloamdeck: the language is %s", engine::getCurrentLanguageCode().c_str());
    // Opened before anything runs, and held until the end: what is not a profile, or a profile
    // another copy of the game holds, stops the game here with nothing written.
    // The tour plays levels and buys in the shop: on a profile of its own unless told one.
    std::optional<ScratchProfile> scratch;
    if (!options.profileFile.empty()) {
        engine::KeyValueStore::setPath(options.profileFile);
    } else if (!options.tourDir.empty()) {
        scratch.emplace();
        if (!scratch->ok()) {
            return refuse("The tour found no folder for a scratch profile. Give it one with "
                          "--profile FILE.");
        }
        engine::KeyValueStore::setPath(scratch->file());
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    engine::log("Gloamdeck: the profile is \"%s\"", store->path().c_str());
    if (store->state() == engine::KeyValueStore::State::Refused) {
        return refuse(store->refusal() + " Choose another file with --profile FILE.");
    }
    if (store->state() == engine::KeyValueStore::State::Locked) {
        return refuse("Gloamdeck is already running with this profile (\"" + store->path() +
                      "\"). Close it first.");
    }
    installServices(options.headless || driven, options.demoAds || !options.tourDir.empty());

    int status = 0;
    {
        AppDelegate app;
        if (options.windowWidth > 0 && options.windowHeight > 0) {
            app.setFrameSize(options.windowWidth, options.windowHeight);
        }
        app.setFullscreen(options.fullscreen);
        app.setRendererMode(options.renderer);
        app.setHeadless(options.headless || driven);
        if (options.autoplay) {
            const int levels = options.autoplayAll ? Autoplay::kAllLevels : options.autoplayLevels;
            status = runDriven(
                app, [&](FrameDriver& driver) { return Autoplay(driver, solvedLine).run(levels); });
        } else if (driven) {
            status = runDriven(app, [&](FrameDriver& driver) {
                return Tour(driver, options.tourDir, solvedLine).run();
            });
        } else {
            status = app.run();
        }
    }
    engine::KeyValueStore::closeInstance();
    scratch.reset();
    engine::closeDisplay();
    SDL_Quit();
    // Ended by a logout or Ctrl+C, after the same clean-up as a closed window.
    return engine::terminationRequested() ? 0 : status;
}
