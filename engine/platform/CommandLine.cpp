#include "engine/platform/CommandLine.h"

#include <charconv>

namespace engine {
namespace {

bool parsePositive(const std::string& text, int& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-')
        return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value <= 0)
        return false;
    out = value;
    return true;
}

bool parseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    if (!parsePositive(text.substr(0, x), w) || !parsePositive(text.substr(x + 1), h))
        return false;
    // Larger than any screen: a typo, not a window.
    if (w > 16384 || h > 16384)
        return false;
    width = w;
    height = h;
    return true;
}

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
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        auto takesValue = [&]() -> bool {
            if (inlineValue)
                return true;
            if (i + 1 >= args.size())
                return false;
            value = args[++i];
            return true;
        };
        auto noValue = [&]() { return !inlineValue; };

        if (flag == "--assets" || flag == "--profile" || flag == "--lang" || flag == "--tour" ||
            flag == "--window" || flag == "--autoplay" || flag == "--renderer") {
            if (!takesValue())
                return fail(result, flag + " needs a value");
            if (value.empty())
                return fail(result, flag + " needs a non-empty value");
            if (flag == "--assets")
                o.assetsDir = value;
            else if (flag == "--profile")
                o.profileFile = value;
            else if (flag == "--lang")
                o.language = value;
            else if (flag == "--tour")
                o.tourDir = value;
            else if (flag == "--renderer") {
                if (!parseRendererMode(value, o.renderer))
                    return fail(result,
                                "--renderer expects auto, gpu or software, not \"" + value + "\"");
            } else if (flag == "--window") {
                if (!parseWindowSize(value, o.windowWidth, o.windowHeight))
                    return fail(result, "--window expects WIDTHxHEIGHT, e.g. 1136x640, not \"" +
                                            value + "\"");
            } else {
                o.autoplay = true;
                if (value == "all") {
                    o.autoplayAll = true;
                    o.autoplayLevels = 0;
                } else if (parsePositive(value, o.autoplayLevels)) {
                    o.autoplayAll = false;
                } else {
                    return fail(result, "--autoplay expects \"all\" or a number of levels, not \"" +
                                            value + "\"");
                }
            }
        } else if (flag == "--fullscreen" || flag == "--headless" || flag == "--help" ||
                   flag == "-h" || flag == "--version") {
            if (!noValue())
                return fail(result, flag + " takes no value");
            if (flag == "--fullscreen")
                o.fullscreen = true;
            else if (flag == "--headless")
                o.headless = true;
            else if (flag == "--version")
                o.version = true;
            else
                o.help = true;
        } else {
            return fail(result, "unknown option \"" + args[i] + "\"");
        }
    }
    return result;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i] ? argv[i] : "");
    return parseCommandLine(args);
}

std::string commandLineUsage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "  --assets DIR       look for the game's content in DIR first\n"
           "  --profile FILE     keep the player's profile in FILE\n"
           "  --window WxH       open a window of W by H pixels\n"
           "  --fullscreen       fill the screen\n"
           "  --renderer MODE    draw the window on the gpu, in software, or auto (the default)\n"
           "  --lang CODE        use language CODE (en, zh) instead of the desktop's\n"
           "  --headless         run without a window or sound\n"
           "  --autoplay all|N   let the computer play every level, or the next N levels\n"
           "  --tour DIR         visit every screen and save a picture of each into DIR\n"
           "  --help             show this text and exit\n"
           "  --version          show the version and exit\n";
}

} // namespace engine
