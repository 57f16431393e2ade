/*
 * Checks how command-line arguments become an options struct, an error text and a usage text. The
 * parsing tests pass argument lists to parseCommandLine and look at the ok flag first, then at the
 * options on success or the error on failure. The usage tests search the text from
 * commandLineUsage, and the last one also feeds names from the flag table back into the parser,
 * tying table, parser and help together.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CommandLine, EveryFlagSetsItsField) {
    // Values come in both forms here: as the next argument, as in "--lang", "zh", and inline after
    // an equals sign, as in "--tour=/t".
    auto r = parseCommandLine({"--assets", "/a", "--profile", "p.db", "--window", "1136x640",
                               "--fullscreen", "--lang", "zh", "--headless", "--autoplay", "12",
                               "--tour=/t", "--renderer", "software", "--demo-ads", "--help",
                               "--version"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.profileFile, "p.db");
    EXPECT_EQ(o.windowWidth, 1136);
    EXPECT_EQ(o.windowHeight, 640);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.language, "zh");
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    // A number turns autoplay on and sets the count, but must leave autoplayAll off; only the word
    // "all" sets both flags, as checked below.
    EXPECT_FALSE(o.autoplayAll);
    EXPECT_EQ(o.autoplayLevels, 12);
    EXPECT_EQ(o.tourDir, "/t");
    EXPECT_EQ(o.renderer, RendererMode::Software);
    EXPECT_TRUE(o.demoAds);
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);

    auto all = parseCommandLine({"--autoplay", "all"});
    ASSERT_TRUE(all.ok);
    EXPECT_TRUE(all.options.autoplay && all.options.autoplayAll);

    // An empty list is valid input and yields the defaults, among them a window width of 0 and the
    // Auto renderer.
    auto none = parseCommandLine(std::vector<std::string>{});
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.options.autoplay || none.options.headless || none.options.fullscreen ||
                 none.options.demoAds);
    EXPECT_EQ(none.options.windowWidth, 0);
    EXPECT_EQ(none.options.renderer, RendererMode::Auto);

    // A value may still begin with a dash when given inline.
    auto dashed = parseCommandLine({"--profile=--odd.db"});
    ASSERT_TRUE(dashed.ok) << dashed.error;
    EXPECT_EQ(dashed.options.profileFile, "--odd.db");

    // As in main, the program name comes first and the count of 3 includes it, so the flag and its
    // value start at index 1.
    const char* argv[] = {"gloamdeck", "--lang", "en"};
    EXPECT_EQ(parseCommandLine(3, argv).options.language, "en");
}

TEST(CommandLine, UnknownFlagsAndBadValuesAreErrorsNamingTheFlag) {
    // Each row needs at least one argument, since the failure message prints args[0]. In
    // {"--lang", "--profile", "x"} the error must name --lang: a following flag is not taken as
    // its value.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"game.json"}, "game.json"},
        {{"--assets"}, "--assets"},
        {{"--profile", ""}, "--profile"},
        {{"--window", "800"}, "--window"},
        {{"--window", "0x600"}, "--window"},
        {{"--window", "800x-6"}, "--window"},
        {{"--window", "800x600x2"}, "--window"},
        {{"--window", "99999x600"}, "--window"},
        {{"--window", " 800x600"}, "--window"},
        {{"--autoplay", "some"}, "--autoplay"},
        {{"--autoplay", "0"}, "--autoplay"},
        {{"--autoplay", "-3"}, "--autoplay"},
        {{"--autoplay", "5levels"}, "--autoplay"},
        {{"--autoplay", "99999999999"}, "--autoplay"},
        {{"--headless=yes"}, "--headless"},
        {{"--demo-ads=1"}, "--demo-ads"},
        {{"--lang"}, "--lang"},
        {{"--renderer", "opengl"}, "--renderer"},
        {{"--lang", "--profile", "x"}, "--lang"},
        {{"--profile", "--headless"}, "--profile"},
        {{"--assets", "-h"}, "--assets"},
        {{"--autoplay", "--tour", "/t"}, "--autoplay"},
    };
    for (const auto& c : cases) {
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(CommandLine, UsageListsEveryFlag) {
    std::string usage = commandLineUsage("gloamdeck");
    for (const char* flag :
         {"--assets DIR", "--profile FILE", "--window WxH", "--fullscreen", "--lang CODE",
          "--headless", "--autoplay all|N", "--tour DIR", "--demo-ads", "--help", "--version"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

// The table feeds --help and the manual page; a row the parser does not know would advertise a
// flag that fails, and a row without help would print an empty line.
TEST(CommandLine, EveryListedFlagIsOneTheParserKnows) {
    std::string usage = commandLineUsage("gloamdeck");
    for (const CommandLineFlag& flag : commandLineFlags()) {
        std::string name(flag.name);
        auto r = parseCommandLine(std::vector<std::string>{name});
        // A flag that needs a value still fails when passed alone, so r.ok is not tested. Only the
        // words "unknown option" count, so this string must follow the parser's wording.
        EXPECT_EQ(r.error.find("unknown option"), std::string::npos) << name << ": " << r.error;
        EXPECT_FALSE(flag.help.empty()) << name;
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}
