// The installed game: `cmake --install` into a fresh prefix, then the game started from there
// with no asset variable answers --version and --help and reaches the welcome screen.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Installs the build into a temporary prefix once for the whole suite, then inspects the tree and
// starts the installed program as a child process. SetUpTestSuite stores the install's status and
// SetUp asserts it, so no test body runs on a failed install. The run function forks, collects
// output through a pipe and reports how the child ended in an Outcome, which the tests read to
// tell a normal exit from one they caused. The tests share the prefix and the home folder inside
// it.
struct Outcome {
    bool exited = false; // by itself, with `status`
    int status = -1;
    bool stopped = false; // we ended it once `until` was seen
    bool timedOut = false;
    std::string output; // stdout and stderr together
};

// Runs `program` with its output captured and GLOAMDECK_ASSETS removed, so only the prefix can
// supply content. With `until`, the process is ended once that text appears.
Outcome run(const fs::path& program, const std::vector<std::string>& args, const fs::path& home,
            const std::string& until = "", int timeoutSeconds = 60) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        // The default Outcome has neither exited nor stopped set, so callers see a failure.
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        // Both streams go into the one pipe, so messages on stderr can be searched for along with
        // normal output.
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        unsetenv("GLOAMDECK_ASSETS");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        // The dummy drivers let SDL start on a machine with no display or sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        // execv finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv fails. _exit ends the child without running the test program's
        // exit handlers or flushing its copied buffers, and the caller sees exit status 127.
        _exit(127);
    }
    // The parent must drop its write end, or read would never report end of file after the child
    // has gone.
    close(pipeFds[1]);
    Outcome out;
    // One deadline for the whole run on the steady clock: each pass waits only for what is left,
    // so steady output cannot extend the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            out.timedOut = true;
            break;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        int ready = poll(&fd, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            // Nothing arrived in the time left; the check at the top of the loop then records the
            // timeout.
            continue;
        }
        char buffer[4096];
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break; // the game closed its output: it has ended
        }
        out.output.append(buffer, size_t(n));
        // The search covers everything collected so far, so a marker split between two reads is
        // still found.
        if (!until.empty() && out.output.find(until) != std::string::npos) {
            out.stopped = true;
            break;
        }
    }
    if (out.stopped || out.timedOut) {
        // A game that ran out of time gets SIGKILL, which it cannot ignore, so the waitpid below
        // cannot hang on it. One that reached the marker is asked to end with SIGTERM.
        kill(pid, out.timedOut ? SIGKILL : SIGTERM);
    }
    // Closed before waiting, so a child still writing gets an error instead of blocking on a full
    // pipe.
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    out.exited = WIFEXITED(status);
    // The status is meaningful only after a normal exit; a child ended by a signal keeps -1.
    out.status = out.exited ? WEXITSTATUS(status) : -1;
    return out;
}

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of each other's prefix.
        prefix_ = fs::temp_directory_path() / ("gloamdeck-install-" + std::to_string(getpid()));
        fs::remove_all(prefix_);
        const char* build = std::getenv("GLOAMDECK_BUILD_DIR");
        buildDir_ = build ? build : "build";
        // The log lies beside the prefix, not in it, because the shell opens it before the install
        // has created that folder.
        std::string command = "cmake --install '" + buildDir_.string() + "' --prefix '" +
                              prefix_.string() + "' >'" + prefix_.string() + ".log' 2>&1";
        installStatus_ = std::system(command.c_str());
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The error_code overloads keep a failed cleanup from throwing.
        fs::remove_all(prefix_, ec);
        fs::remove(prefix_.string() + ".log", ec);
    }
    void SetUp() override {
        ASSERT_EQ(installStatus_, 0) << "cmake --install failed, see " << prefix_ << ".log";
    }

    static fs::path game() { return prefix_ / "bin" / "gloamdeck"; }
    static fs::path home() { return prefix_ / "home"; }

    static inline fs::path prefix_;
    static inline fs::path buildDir_;
    static inline int installStatus_ = -1;
};

TEST_F(InstallTest, PutsTheGameItsContentTheDesktopEntryAndTheIconsInThePrefix) {
    EXPECT_TRUE(fs::is_regular_file(game()));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/applications/gloamdeck.desktop"));
    for (const char* icon :
         {"48x48/apps/gloamdeck.png", "64x64/apps/gloamdeck.png", "128x128/apps/gloamdeck.png",
          "256x256/apps/gloamdeck.png", "scalable/apps/gloamdeck.svg"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/icons/hicolor" / icon)) << icon;
    }
    EXPECT_TRUE(
        fs::is_regular_file(prefix_ / "share/metainfo/example.gloamdeck.Gloamdeck.metainfo.xml"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/man/man6/gloamdeck.6"));
    // Every file of the build's content, so the installed game never needs the build tree.
    const fs::path built = buildDir_ / "assets";
    const fs::path installed = prefix_ / "share/gloamdeck/assets";
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        // The path below the build's assets is looked up under the installed ones, and equal sizes
        // rule out truncated copies without comparing contents.
        fs::path relative = fs::relative(entry.path(), built);
        ASSERT_TRUE(fs::is_regular_file(installed / relative)) << relative;
        EXPECT_EQ(fs::file_size(installed / relative), entry.file_size()) << relative;
    }
    EXPECT_GT(files, 600u); // the level files alone
}

TEST_F(InstallTest, AnswersVersionAndHelpListingEveryFlag) {
    Outcome version = run(game(), {"--version"}, home());
    EXPECT_TRUE(version.exited && version.status == 0) << version.output;
    EXPECT_NE(version.output.find("Gloamdeck 1."), std::string::npos) << version.output;

    Outcome help = run(game(), {"--help"}, home());
    EXPECT_TRUE(help.exited && help.status == 0) << help.output;
    for (const char* flag :
         {"--assets", "--profile", "--window", "--fullscreen", "--renderer", "--lang", "--headless",
          "--autoplay", "--tour", "--help", "--version"}) {
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag << "\n" << help.output;
    }
}

TEST_F(InstallTest, RunsFromThePrefixToTheWelcomeScreen) {
    // The child's HOME points here, and this test needs a place where the profile can be written.
    fs::create_directories(home());
    // The welcome screen announces itself to the platform bridge as it enters.
    Outcome play = run(game(), {"--headless"}, home(), "EnterWelcome");
    // Success means the marker was seen and the test ended the game, so stopped is checked and not
    // the exit status.
    ASSERT_TRUE(play.stopped) << (play.timedOut ? "no welcome screen in time\n" : "ended early\n")
                              << play.output;
    for (const char* fault : {"missing", "cannot decode", "broken"}) {
        EXPECT_EQ(play.output.find(fault), std::string::npos) << fault << "\n" << play.output;
    }
    // The profile goes to the XDG data folder.
    EXPECT_TRUE(fs::exists(home() / "data/gloamdeck/profile.db")) << play.output;
}

} // namespace
