#pragma once

#include "engine/platform/RendererChoice.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The desktop flags. Empty strings and zero sizes mean "not given".
struct CommandLineOptions {
    std::string assetsDir;   // --assets DIR
    std::string profileFile; // --profile FILE
    int windowWidth = 0;     // --window WxH
    int windowHeight = 0;
    bool fullscreen = false;                    // --fullscreen
    RendererMode renderer = RendererMode::Auto; // --renderer auto|gpu|software
    std::string language;                       // --lang CODE
    bool headless = false;                      // --headless
    bool autoplay = false;                      // --autoplay all|N
    bool autoplayAll = false;
    int autoplayLevels = 0; // N when not "all"
    std::string tourDir;    // --tour DIR
    bool demoAds = false;   // --demo-ads
    bool help = false;      // --help
    bool version = false;   // --version
};

struct CommandLineResult {
    CommandLineOptions options;
    bool ok = true;
    std::string error; // one line naming the flag and what is wrong, when !ok
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
// argv[0] is the program and is skipped.
CommandLineResult parseCommandLine(int argc, const char* const* argv);
// A flag as --help and the manual page show it; `argument` is empty for a switch.
struct CommandLineFlag {
    std::string_view name;
    std::string_view argument;
    std::string_view help; // one line, lower case, no full stop
};

// Every flag the parser knows, in the order they are listed.
std::span<const CommandLineFlag> commandLineFlags();
// Every flag with its argument and one line on what it does.
std::string commandLineUsage(const std::string& program);

} // namespace engine
