// The built game and its profile seen from outside: what it refuses, how it shares, how it
// ends, what it says.
#include "support/GameProcess.h"
#include "support/ScratchDir.h"
#include "support/StoreFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

bool hasJournal(const std::string& profile) {
    return fs::exists(profile + "-wal") || fs::exists(profile + "-shm");
}

} // namespace

// Whatever is at --profile that is not a profile stops the game at once, named, untouched.
TEST(ProfileProcessTest, WhatIsNotAProfileIsRefusedNamedAndLeftAsItIs) {
    ScratchDir dir("refused");
    fs::create_directory(dir.path() / "Docs");
    std::ofstream(dir.path() / "Docs" / "thesis.txt") << "mine";
    std::ofstream(dir.path() / "report.pdf") << "%PDF-1.4\n";
    fs::create_symlink(dir.path() / "Docs", dir.path() / "link");
    const std::string before = listing(dir.path());
    for (const std::string& profile :
         {dir.file("Docs"), dir.file("report.pdf"), dir.file("link"), std::string("/dev/null")}) {
        SCOPED_TRACE(profile);
        GameProcess game({"--headless", "--autoplay", "1", "--profile", profile});
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(game.waitExit(30.0));
        EXPECT_EQ(game.status(), 1);
        EXPECT_NE(game.errors().find("\"" + profile + "\" is not a profile"), std::string::npos)
            << game.errors();
        EXPECT_EQ(game.output().find("autoplay: level"), std::string::npos);
    }
    EXPECT_EQ(listing(dir.path()), before);
    EXPECT_EQ(listing(dir.path() / "Docs"), "thesis.txt ");
    EXPECT_EQ(fileBytes(dir.file("report.pdf")), "%PDF-1.4\n");
    struct stat info {};
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_FALSE(fs::exists("/dev/null.lock"));
}

// A second copy on a profile in use says so and writes nothing; a copy killed outright does not
// keep the next one out.
TEST(ProfileProcessTest, ASecondCopyOnAProfileInUseLeavesAndAKilledOneBlocksNothing) {
    ScratchDir dir("two-copies");
    const std::string profile = dir.file("profile.db");
    GameProcess first({"--headless", "--profile", profile});
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForLog("EnterWelcome", 60.0)) << first.errors();
    const std::string bytes = fileBytes(profile) + fileBytes(profile + "-wal");

    GameProcess second({"--headless", "--autoplay", "1", "--profile", profile});
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(second.waitExit(30.0));
    EXPECT_EQ(second.status(), 1);
    EXPECT_NE(second.errors().find("already running with this profile"), std::string::npos)
        << second.errors();
    EXPECT_EQ(second.output().find("autoplay: level"), std::string::npos);
    EXPECT_EQ(fileBytes(profile) + fileBytes(profile + "-wal"), bytes);

    first.kill(SIGKILL);
    ASSERT_TRUE(first.waitExit(10.0));
    GameProcess third({"--headless", "--autoplay", "1", "--profile", profile});
    ASSERT_TRUE(third.start());
    ASSERT_TRUE(third.waitExit(120.0));
    EXPECT_EQ(third.status(), 0) << third.errors();
    EXPECT_EQ(storedText(profile, "unlock"), "1");
}

// Wins on a disk with no room are not reported as saved: the summary counts the failed saves,
// the status says it failed, and no rollback error follows each one.
TEST(ProfileProcessTest, AutoplayOnAFullDiskCountsItsFailedSaves) {
    ScratchDir dir("full-disk");
    const std::string profile = dir.file("profile.db");
    makeProfile(profile, "('unlock', 1, '3'), ('golds', 1, '300')");
    GameProcess game({"--headless", "--autoplay", "2", "--profile", profile});
    // Room for the profile, not for the 32 KiB shared-memory file SQLite reads it through.
    game.setFileSizeLimit(16 * 1024);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitExit(120.0));
    EXPECT_EQ(game.status(), 1);
    std::smatch failed;
    const std::string last = game.lastLine();
    ASSERT_TRUE(std::regex_match(
        last, failed,
        std::regex("autoplay: 2 levels, 2 won, stars \\d+, gold \\d+, (\\d+) saves failed")))
        << last;
    EXPECT_GT(std::stoi(failed[1]), 2);
    EXPECT_EQ(game.errors().find("ROLLBACK"), std::string::npos);
    EXPECT_EQ(game.errors().find("damaged"), std::string::npos);
    EXPECT_FALSE(fs::exists(profile + ".broken-1"));
    EXPECT_EQ(storedText(profile, "unlock"), "3");
}

// The log names the profile once; with no HOME and no XDG_DATA_HOME it says where it went.
TEST(ProfileProcessTest, TheLogSaysWhereTheProfileIs) {
    ScratchDir dir("where");
    GameProcess game({"--headless", "--autoplay", "1"});
    game.unsetEnv("HOME");
    game.unsetEnv("XDG_DATA_HOME");
    game.setWorkingDirectory(dir.path().string());
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitExit(120.0));
    EXPECT_EQ(game.status(), 0) << game.errors();
    const std::string profile = dir.file("gloamdeck/profile.db");
    const std::string log = game.errors();
    EXPECT_NE(log.find("neither XDG_DATA_HOME nor HOME is set; the profile goes under the "
                       "current folder, in \"" +
                       profile + "\""),
              std::string::npos)
        << log;
    const std::string named = "the profile is \"" + profile + "\"";
    const auto first = log.find(named);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(named, first + 1), std::string::npos) << "named more than once";
    EXPECT_TRUE(fs::exists(profile));
}

// A logout (SIGTERM) or Ctrl+C (SIGINT) ends every mode as a closed window does: status 0, the
// progress saved, the profile closed with no write-ahead log left.
TEST(ProfileProcessTest, SigtermAndSigintEndEveryModeCleanly) {
    struct Case {
        const char* mode;
        std::vector<std::string> args;
        int signal;
        bool output; // the ready line is on the standard output, else in the log
        const char* ready;
    } cases[] = {
        {"window", {}, SIGTERM, false, "EnterWelcome"},
        {"headless", {"--headless"}, SIGINT, false, "EnterWelcome"},
        {"autoplay", {"--headless", "--autoplay", "all"}, SIGTERM, true, "autoplay: level 2 "},
        {"autoplay", {"--headless", "--autoplay", "all"}, SIGINT, true, "autoplay: level 1 "},
        {"tour", {"--tour", "TOUR"}, SIGTERM, true, "02-title.png saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + strsignal(c.signal));
        ScratchDir dir("signal");
        const std::string profile = dir.file("profile.db");
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            args.push_back(arg == "TOUR" ? dir.file("tour") : arg);
        }
        args.insert(args.end(), {"--profile", profile});
        GameProcess game(args);
        game.setEnv("SDL_VIDEODRIVER", "dummy");
        ASSERT_TRUE(game.start());
        const bool ready =
            c.output ? game.waitForOutput(c.ready, 120.0) : game.waitForLog(c.ready, 60.0);
        ASSERT_TRUE(ready) << game.output() << game.errors();
        game.kill(c.signal);
        ASSERT_TRUE(game.waitExit(30.0));
        EXPECT_EQ(game.status(), 0) << game.errors();
        EXPECT_FALSE(hasJournal(profile));
        EXPECT_TRUE(fs::exists(profile)) << "a profile asked for is kept";
        if (std::string(c.mode) == "autoplay") {
            EXPECT_GE(std::stoi(storedText(profile, "unlock")), 1);
            EXPECT_NE(game.output().find("autoplay: stopped before level"), std::string::npos);
        }
    }
}

// The tour plays levels and buys coins: never on the player's own profile. Its scratch profile
// is gone even when a signal ends it (the tour run to its end is checked with its pictures).
TEST(ProfileProcessTest, AnInterruptedTourRemovesItsScratchProfile) {
    ScratchDir dir("tour-scratch");
    GameProcess game({"--headless", "--tour", dir.file("tour"), "--window", "960x640"});
    game.setEnv("XDG_DATA_HOME", dir.file("data"));
    game.setEnv("HOME", dir.file("home"));
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForOutput("shop-spinner.png saved", 120.0)) << game.errors();
    std::smatch named;
    const std::string log = game.errors();
    ASSERT_TRUE(std::regex_search(log, named, std::regex("the profile is \"([^\"]+)\"")));
    const fs::path profile = named[1].str();
    EXPECT_TRUE(fs::exists(profile));
    game.kill(SIGTERM);
    ASSERT_TRUE(game.waitExit(30.0));
    EXPECT_EQ(game.status(), 0) << game.errors();
    EXPECT_FALSE(fs::exists(profile.parent_path())) << profile;
    EXPECT_FALSE(fs::exists(dir.path() / "data"));
    EXPECT_FALSE(fs::exists(dir.path() / "home"));
}

TEST(ProfileProcessTest, WithoutADisplayAWindowedStartSaysSoAndStops) {
    ScratchDir dir("no-display");
    GameProcess game({"--profile", dir.file("profile.db")});
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        game.unsetEnv(name);
    }
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitExit(30.0)) << "the game ran on without a display";
    EXPECT_EQ(game.status(), 1);
    EXPECT_NE(game.errors().find("no display was found"), std::string::npos) << game.errors();
    EXPECT_NE(game.errors().find("--headless"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("profile.db")));
}

TEST(ProfileProcessTest, BadFlagValuesAreNamed) {
    ScratchDir dir("flags");
    fs::create_directory(dir.path() / "empty");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"--headless", "--assets", dir.file("empty")}, 2, "holds no game content"},
        {{"--lang", "--profile", dir.file("x.db")}, 2, "--lang needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        GameProcess game(c.args);
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(game.waitExit(30.0));
        EXPECT_EQ(game.status(), c.status);
        EXPECT_NE(game.errors().find(c.says), std::string::npos) << game.errors();
    }
    EXPECT_EQ(listing(dir.path()), "empty ");

    // A language the game does not have is named and the desktop's is used instead.
    GameProcess game(
        {"--headless", "--autoplay", "1", "--lang", "fr", "--profile", dir.file("profile.db")});
    game.setEnv("LANGUAGE", "zh_CN");
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitExit(120.0));
    EXPECT_EQ(game.status(), 0);
    EXPECT_NE(game.errors().find("--lang \"fr\" is not a language of the game"), std::string::npos)
        << game.errors();
    EXPECT_NE(game.errors().find("the language is zh"), std::string::npos);
}
