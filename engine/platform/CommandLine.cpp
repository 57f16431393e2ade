/*
 * Turns the program's arguments into an options record or an error message, and builds the usage
 * text from a table of flags. Parsing goes left to right and ends at the first argument it can't
 * accept; when a flag is repeated, the later value replaces the earlier one. The argc/argv form
 * only gathers the strings and passes them to the vector form. The parser doesn't consult the
 * table, so the two have to be kept in step by hand.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// Accepts plain decimal digits for a value from 1 up to the largest int. "12a" fails because the
// number must reach the end of the text, and a number too large for an int fails with an error
// code. On failure `out` keeps its old value.
bool parsePositive(const std::string& text, int& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-') {
        return false;
    }
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value <= 0) {
        return false;
    }
    out = value;
    return true;
}

bool parseWindowSize(const std::string& text, int& width, int& height) {
    // The split is at the first lowercase x: "1136x640" gives "1136" and "640". "1x2x3" leaves
    // "2x3" as the height and is refused, as is "640x" with its empty height. The outputs are
    // written only after both numbers pass.
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int w = 0, h = 0;
    if (!parsePositive(text.substr(0, x), w) || !parsePositive(text.substr(x + 1), h)) {
        return false;
    }
    // Larger than any screen: a typo, not a window.
    if (w > 16384 || h > 16384) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// Works on a copy of the result, so the options read before the error come back along with the
// message.
CommandLineResult fail(CommandLineResult result, std::string message) {
    result.ok = false;
    result.error = std::move(message);
    return result;
}

} // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLineOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // --flag=value is accepted as well as --flag value.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value is taken before the flag is cut short, as both come from the same string.
            // Only the first equals sign splits, so "--profile=a=b" has the value "a=b".
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        // The next flag is never a value: "--lang --profile x" is a --lang without one.
        auto takesValue = [&]() -> bool {
            // A value joined by an equals sign may itself begin with two dashes, which a separate
            // one may not.
            if (inlineValue) {
                return true;
            }
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1] == "-h") {
                return false;
            }
            // Advancing the loop's own index consumes the value, so the next round doesn't mistake
            // it for a flag.
            value = args[++i];
            return true;
        };
        auto noValue = [&]() { return !inlineValue; };

        if (flag == "--assets" || flag == "--profile" || flag == "--lang" || flag == "--tour" ||
            flag == "--window" || flag == "--autoplay" || flag == "--renderer") {
            if (!takesValue()) {
                return fail(result, flag + " needs a value");
            }
            // Catches "--lang=" as well as an empty string passed as a separate argument.
            if (value.empty()) {
                return fail(result, flag + " needs a non-empty value");
            }
            if (flag == "--assets") {
                o.assetsDir = value;
            } else if (flag == "--profile") {
                o.profileFile = value;
            } else if (flag == "--lang") {
                o.language = value;
            } else if (flag == "--tour") {
                o.tourDir = value;
            } else if (flag == "--renderer") {
                if (!parseRendererMode(value, o.renderer)) {
                    return fail(result,
                                "--renderer expects auto, gpu or software, not \"" + value + "\"");
                }
            } else if (flag == "--window") {
                if (!parseWindowSize(value, o.windowWidth, o.windowHeight)) {
                    return fail(result, "--window expects WIDTHxHEIGHT, e.g. 1136x640, not \"" +
                                            value + "\"");
                }
            } else {
                // Only --autoplay is left at this point. Another flag added to the list above
                // needs its own branch before this one, or it would be handled as --autoplay.
                o.autoplay = true;
                if (value == "all") {
                    o.autoplayAll = true;
                    // The count and the "all" mark are set together, so with "--autoplay 3
                    // --autoplay all" no trace of the 3 remains.
                    o.autoplayLevels = 0;
                } else if (parsePositive(value, o.autoplayLevels)) {
                    o.autoplayAll = false;
                } else {
                    return fail(result, "--autoplay expects \"all\" or a number of levels, not \"" +
                                            value + "\"");
                }
            }
        } else if (flag == "--fullscreen" || flag == "--headless" || flag == "--help" ||
                   flag == "-h" || flag == "--version" || flag == "--demo-ads") {
            // "--headless=1" is refused here rather than read as a switch.
            if (!noValue()) {
                return fail(result, flag + " takes no value");
            }
            if (flag == "--fullscreen") {
                o.fullscreen = true;
            } else if (flag == "--headless") {
                o.headless = true;
            } else if (flag == "--version") {
                o.version = true;
            } else if (flag == "--demo-ads") {
                o.demoAds = true;
            } else {
                // Reached by both --help and -h. Parsing goes on, so a bad argument after it still
                // makes the whole command line fail.
                o.help = true;
            }
        } else {
            // Quotes the argument as it was typed, including any "=value" part. A stray word that
            // belongs to no flag ends up here too.
            return fail(result, "unknown option \"" + args[i] + "\"");
        }
    }
    return result;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name. A null entry becomes an empty string, since a
    // std::string can't be built from a null pointer.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i] ? argv[i] : "");
    }
    return parseCommandLine(args);
}

// One row per flag, in the order --help and the manual page list them. A new flag gets its row
// here as well as its case in parseCommandLine.
constexpr CommandLineFlag kFlags[] = {
    {"--assets", "DIR", "look for the game's content in DIR first"},
    {"--profile", "FILE", "keep the player's profile in FILE"},
    {"--window", "WxH", "open a window of W by H pixels"},
    {"--fullscreen", "", "fill the screen"},
    {"--renderer", "MODE", "draw the window on the gpu, in software, or auto (the default)"},
    {"--lang", "CODE", "use language CODE (en, zh) instead of the desktop's"},
    {"--headless", "", "run without a window or sound"},
    {"--autoplay", "all|N", "let the computer play every level, or the next N levels"},
    {"--tour", "DIR",
     "save a picture of every screen into DIR, on a scratch profile unless --profile"},
    {"--demo-ads", "", "show stand-in ads, as a build with an ad network would"},
    {"--help", "", "show this text and exit"},
    {"--version", "", "show the version and exit"},
};

std::span<const CommandLineFlag> commandLineFlags() {
    // The span points into a table that lives as long as the program, so callers may keep it.
    return kFlags;
}

std::string commandLineUsage(const std::string& program) {
    size_t column = 0;
    for (const CommandLineFlag& f : kFlags) {
        // The space before the argument is counted even for flags that take none, so the column is
        // at least as wide as the longest left part and the padding below can't go negative. The
        // widest entry, "--autoplay all|N", makes it 16: that row gets 3 spaces before its help
        // text and "--help" gets 13.
        column = std::max(column, f.name.size() + 1 + f.argument.size());
    }
    std::string text = "Usage: " + program + " [options]\n\n";
    for (const CommandLineFlag& f : kFlags) {
        std::string left = std::string(f.name);
        if (!f.argument.empty()) {
            left += " " + std::string(f.argument);
        }
        text +=
            "  " + left + std::string(column + 3 - left.size(), ' ') + std::string(f.help) + "\n";
    }
    return text;
}

} // namespace engine
