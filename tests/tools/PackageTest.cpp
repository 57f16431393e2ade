// The Debian package: scripts/package makes it from this build, it passes the desktop's and
// Debian's checkers, and the game unpacked from it (dpkg-deb -x) runs from the package's places.
#include "engine/platform/CommandLine.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds the Debian package, unpacks it into a scratch folder and checks it from the outside in:
// file name and dependencies, listing, icons, content, then the checkers and the running game.
// Nearly every step is a shell command sent through run, whose Result holds the exit status and
// merged output. The steps build on each other: the version read from the built program names the
// package, the unpacked tree feeds the checks after it, and the system's fonts are linked in
// before the game starts. PackageTest keeps the work folder and points TMPDIR into it for the
// duration.
struct Result {
    int status = -1;
    std::string output; // stdout and stderr together
};

// Single quotes make the shell take the path as one literal word, spaces included.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The parentheses run the command in a subshell, so the redirection covers each part of a compound
// command such as the one game builds. Output is read to its end before pclose collects the
// status, which stays -1 if popen fails or the shell is ended by a signal.
Result run(const std::string& command) {
    Result result;
    FILE* pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        result.output.append(buffer, n);
    }
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Trailing newlines go first, then everything up to the last remaining one: "a\nb\n\n" gives "b".
// Where no newline is found, npos + 1 wraps to 0, so a single line comes back whole and empty text
// stays empty.
std::string lastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

// Width and height from a PNG's header, or 0 x 0.
std::pair<int, int> pngSize(const fs::path& file) {
    // Zeroed beforehand, so a file that cannot be opened yields 0 x 0.
    unsigned char header[24] = {};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its numbers with the highest byte first: 0, 0, 1, 0 is 256. Width sits at offset
    // 16, after the 8-byte signature and the length and type of the first chunk, and height
    // follows at 20.
    auto big = [&](int at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
               int(header[at + 3]);
    };
    return {big(16), big(20)};
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* build = std::getenv("GLOAMDECK_BUILD_DIR");
        const char* source = std::getenv("GLOAMDECK_SOURCE_DIR");
        ASSERT_TRUE(build && source) << "run through ctest";
        // Made absolute because it is handed to the packaging script, and so must hold whatever
        // folder is current there.
        build_ = fs::absolute(build);
        source_ = source;
        fs::create_directories(work_ / "home");
        // The packaging tools and the checkers keep their own temporary files (lintian leaves
        // some behind); they go in the test's folder.
        fs::create_directories(work_ / "tmp");
        const char* tmp = std::getenv("TMPDIR");
        // An optional tells an unset TMPDIR from an empty one, so that TearDown can restore
        // either.
        savedTmp_ = tmp ? std::optional<std::string>(tmp) : std::nullopt;
        setenv("TMPDIR", (work_ / "tmp").c_str(), 1);
    }
    void TearDown() override {
        if (savedTmp_) {
            setenv("TMPDIR", savedTmp_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

    // The unpacked game, with only the package's content to go on and a profile of its own.
    Result game(const std::string& args) const {
        // The cd makes relative arguments land in the work folder, which the tour relies on. env
        // -u removes the asset variable so the game has to find its content by itself, and timeout
        // ends it after 300 seconds with a non-zero status.
        return run("cd " + quoted(work_) + " && env -u GLOAMDECK_ASSETS HOME=" +
                   quoted(work_ / "home") + " XDG_DATA_HOME=" + quoted(work_ / "home/data") +
                   " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 " +
                   quoted(root() / "usr/games/gloamdeck") + " " + args);
    }
    fs::path root() const { return work_ / "root"; }
    fs::path content() const { return root() / "usr/share/games/gloamdeck/assets"; }

    // Members are initialised in declaration order and work_ takes its path from scratch_, so
    // scratch_ has to stay first.
    ScratchDir scratch_{"package"};
    fs::path build_, source_, work_ = scratch_.path();
    std::optional<std::string> savedTmp_;
};

TEST_F(PackageTest, BuildsAPackageThatPassesTheCheckersAndRunsFromWhereItInstalls) {
    // Built from this build tree into a folder of the test's own.
    Result made =
        run("GLOAMDECK_BUILD_DIR=" + quoted(build_) + " GLOAMDECK_PACKAGE_DIR=" + quoted(work_) +
            " " + quoted(source_ / "scripts/package"));
    ASSERT_EQ(made.status, 0) << made.output;
    Result version = run(quoted(build_ / "gloamdeck") + " --version");
    // The name is cut from the last line, in case other output comes before it: "Gloamdeck 1.2.3"
    // gives "1.2.3", and on amd64 the package is then gloamdeck_1.2.3_amd64.deb.
    const std::string number = lastLine(version.output).substr(std::string("Gloamdeck ").size());
    const std::string arch = lastLine(run("dpkg --print-architecture").output);
    const fs::path deb = work_ / ("gloamdeck_" + number + "_" + arch + ".deb");
    // The script has to print the package's path as its last line.
    ASSERT_EQ(fs::path(lastLine(made.output)), deb) << made.output;
    ASSERT_TRUE(fs::is_regular_file(deb));

    // Dependencies were computed from the program's libraries and the fonts it links to.
    Result depends = run("dpkg-deb -f " + quoted(deb) + " Depends");
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsqlite3-0", "libc6"}) {
        EXPECT_NE(depends.output.find(library), std::string::npos) << depends.output;
    }
    EXPECT_NE(depends.output.find("fonts-"), std::string::npos) << depends.output;

    Result listing = run("dpkg-deb -c " + quoted(deb));
    for (const char* file :
         {"./usr/games/gloamdeck", "./usr/share/games/gloamdeck/assets/level/",
          "./usr/share/applications/gloamdeck.desktop",
          "./usr/share/icons/hicolor/48x48/apps/gloamdeck.png",
          "./usr/share/icons/hicolor/64x64/apps/gloamdeck.png",
          "./usr/share/icons/hicolor/128x128/apps/gloamdeck.png",
          "./usr/share/icons/hicolor/256x256/apps/gloamdeck.png",
          "./usr/share/icons/hicolor/scalable/apps/gloamdeck.svg",
          "./usr/share/metainfo/example.gloamdeck.Gloamdeck.metainfo.xml",
          "./usr/share/man/man6/gloamdeck.6.gz", "./usr/share/doc/gloamdeck/copyright",
          "./usr/share/doc/gloamdeck/changelog.gz"}) {
        // The newline ties the match to the end of a listing line, so a longer path that merely
        // starts the same does not count. Nor does a symbolic link, which is listed with its
        // target after the name.
        EXPECT_NE(listing.output.find(std::string(file) + "\n"), std::string::npos) << file;
    }
    EXPECT_EQ(listing.output.find("./usr/bin/"), std::string::npos) << "games go to /usr/games";

    // Extracting with -x only lays out the files: nothing is installed on the machine and no
    // maintainer script runs.
    Result unpacked = run("dpkg-deb -x " + quoted(deb) + " " + quoted(root()));
    ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    for (int size : {48, 64, 128, 256}) {
        std::string dir = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(pngSize(root() / "usr/share/icons/hicolor" / dir / "apps/gloamdeck.png"),
                  std::make_pair(size, size));
    }

    // Every file of the build's content is in the package, or links to the font package it
    // came from (with that package's own licence instead of a copy).
    size_t files = 0;
    std::set<std::string> linkedFonts;
    for (const auto& entry : fs::recursive_directory_iterator(build_ / "assets")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        const fs::path relative = fs::relative(entry.path(), build_ / "assets");
        const fs::path packaged = content() / relative;
        // Tested before exists, which follows links: the font package's files are not under the
        // unpacked root, so a link would look like a missing file.
        if (fs::is_symlink(packaged)) {
            fs::path target = fs::read_symlink(packaged);
            // Works out where the link would point once installed. From
            // /usr/share/games/gloamdeck/assets/fonts, a target of ../../../../fonts/x.ttf
            // normalises to /usr/share/fonts/x.ttf; an absolute target replaces the left side. The
            // size is then read from this machine's copy, so the font package must be installed
            // here.
            fs::path installed =
                ("/" / fs::relative(packaged.parent_path(), root()) / target).lexically_normal();
            EXPECT_EQ(fs::file_size(installed), entry.file_size()) << relative;
            // Stored without the extension, as in fonts/FZCuYuan-M03S, to be matched with licence
            // names below.
            linkedFonts.insert((relative.parent_path() / relative.stem()).string());
        } else if (!fs::exists(packaged)) {
            // Only a licence may be absent; the next loop checks that its font really was replaced
            // by a link.
            EXPECT_TRUE(relative.string().ends_with(".LICENSE.txt")) << relative << " missing";
        } else {
            EXPECT_EQ(fs::file_size(packaged), entry.file_size()) << relative;
        }
    }
    EXPECT_GT(files, 600u);
    for (const auto& entry : fs::directory_iterator(build_ / "assets/fonts")) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".LICENSE.txt") && !fs::exists(content() / "fonts" / name)) {
            // Cutting at the first dot turns FZCuYuan-M03S.LICENSE.txt into the key stored for its
            // font.
            EXPECT_TRUE(linkedFonts.count("fonts/" + name.substr(0, name.find('.')))) << name;
        }
    }

    // The desktop's and Debian's checkers.
    Result desktop =
        run("desktop-file-validate " + quoted(root() / "usr/share/applications/gloamdeck.desktop"));
    // Empty output is required as well, because the validator can print warnings and still exit
    // with 0.
    EXPECT_TRUE(desktop.status == 0 && desktop.output.empty()) << desktop.output;
    const fs::path metainfo =
        root() / "usr/share/metainfo/example.gloamdeck.Gloamdeck.metainfo.xml";
    // With --no-net the result does not depend on reaching the links in the metainfo.
    Result appstream = run("appstreamcli validate --no-net " + quoted(metainfo));
    EXPECT_EQ(appstream.status, 0) << appstream.output;
    // Only findings of error severity fail the test; lintian's warnings do not.
    Result lintian = run("lintian --fail-on error " + quoted(deb));
    EXPECT_EQ(lintian.status, 0) << lintian.output;

    // The metainfo's newest release is this version.
    pugi::xml_document meta;
    ASSERT_TRUE(meta.load_file(metainfo.c_str()));
    // child returns the first match, so the newest release has to be listed first.
    EXPECT_EQ(std::string(meta.child("component")
                              .child("releases")
                              .child("release")
                              .attribute("version")
                              .value()),
              number);

    // Installed, the fonts come from their packages: this machine's stand in for them.
    fs::create_symlink("/usr/share/fonts", root() / "usr/share/fonts");

    Result shownVersion = game("--version");
    EXPECT_EQ(shownVersion.status, 0) << shownVersion.output;
    EXPECT_EQ(lastLine(shownVersion.output), "Gloamdeck " + number);
    // --help and the manual page list every flag of the one table.
    Result help = game("--help");
    EXPECT_EQ(help.status, 0) << help.output;
    Result manual = run("zcat " + quoted(root() / "usr/share/man/man6/gloamdeck.6.gz"));
    for (const engine::CommandLineFlag& flag : engine::commandLineFlags()) {
        std::string name(flag.name);
        EXPECT_NE(help.output.find(name), std::string::npos) << name << "\n" << help.output;
        // The page is searched as roff source, where a hyphen meant literally is written with a
        // backslash: --help becomes \-\-help.
        std::string roff;
        for (char c : name) {
            roff += c == '-' ? "\\-" : std::string(1, c);
        }
        EXPECT_NE(manual.output.find(roff), std::string::npos) << name;
    }

    Result play = game("--headless --autoplay 1");
    EXPECT_EQ(play.status, 0) << play.output;
    // A zero exit status alone would not show that the level was finished, so the summary has to
    // report the win.
    EXPECT_NE(play.output.find("1 won"), std::string::npos) << play.output;
    for (const char* fault : {"missing", "cannot decode", "broken"}) {
        EXPECT_EQ(play.output.find(fault), std::string::npos) << fault << "\n" << play.output;
    }
    EXPECT_TRUE(fs::exists(work_ / "home/data/gloamdeck/profile.db"));

    // The software centre's screenshots are pictures the tour takes, at the size given.
    Result tour = game("--headless --tour tour");
    EXPECT_EQ(tour.status, 0) << tour.output;
    int shots = 0;
    for (pugi::xml_node shot : meta.child("component").child("screenshots").children()) {
        pugi::xml_node image = shot.child("image");
        std::string url = image.text().get();
        // Only the part after the last slash is used, so each screenshot named in the metainfo
        // must have a tour picture of the same file name.
        fs::path picture = work_ / "tour" / url.substr(url.find_last_of('/') + 1);
        ++shots;
        ASSERT_TRUE(fs::is_regular_file(picture)) << url;
        // A missing width or height attribute reads as 0 and so fails against a real picture.
        EXPECT_EQ(pngSize(picture), std::make_pair(image.attribute("width").as_int(),
                                                   image.attribute("height").as_int()))
            << url;
    }
    // Without this, a metainfo with no screenshots would pass, since the loop would have nothing
    // to check.
    EXPECT_GE(shots, 1);
}

} // namespace
