/*
 * Runs the game in a forked child whose output streams go to two temporary files, which the parent
 * reads again in full each time it wants text. Environment, folder and file-size limit are applied
 * in the child between fork and exec, so the test process keeps its own. Every wait goes through
 * poll, the one place that collects the child and records its exit status.
 */
#include "GameProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Together with the process id this keeps file names apart, both between objects in one test
// program and between programs running at once.
int nextId() {
    static int id = 0;
    return ++id;
}

} // namespace

std::string GameProcess::binary() {
    const char* build = std::getenv("GLOAMDECK_BUILD_DIR");
    return (std::filesystem::path(build ? build : ".") / "gloamdeck").string();
}

GameProcess::GameProcess(std::vector<std::string> args) : args_(std::move(args)) {
    const std::string stem =
        (std::filesystem::temp_directory_path() /
         ("gloamdeck-process-" + std::to_string(::getpid()) + "-" + std::to_string(nextId())))
            .string();
    outPath_ = stem + ".out";
    errPath_ = stem + ".err";
}

GameProcess::~GameProcess() {
    // A child still running is killed and then waited for, so that it does not stay behind as a
    // zombie.
    if (pid_ > 0 && !exited_) {
        kill(SIGKILL);
        waitExit(10.0);
    }
    // The error_code form of remove does not throw when a file was never created.
    std::error_code ec;
    std::filesystem::remove(outPath_, ec);
    std::filesystem::remove(errPath_, ec);
}

// True means only that the fork worked. A program that cannot be run shows up later as exit status
// 127, and a working folder that cannot be entered as 126.
bool GameProcess::start(const std::vector<std::string>& wrapper) {
    std::vector<std::string> argv = wrapper;
    argv.push_back(binary());
    argv.insert(argv.end(), args_.begin(), args_.end());
    pid_ = ::fork();
    if (pid_ < 0) {
        return false;
    }
    if (pid_ == 0) {
        for (const auto& [name, value] : environment_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        if (!workingDirectory_.empty() && ::chdir(workingDirectory_.c_str()) != 0) {
            ::_exit(126);
        }
        const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        // An ignored signal stays ignored across exec, so the game inherits this. Reading the
        // limit first keeps the hard limit as it was. The limit also covers the two output files;
        // a negative value leaves it unset.
        if (fileSizeLimit_ >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(fileSizeLimit_);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The pointers refer to the strings in argv, which must stay unchanged until exec. If exec
        // fails, _exit ends the child without running the exit handlers or flushing the buffers
        // copied from the test process.
        std::vector<char*> raw;
        for (std::string& arg : argv) {
            raw.push_back(arg.data());
        }
        raw.push_back(nullptr);
        ::execvp(raw[0], raw.data());
        ::_exit(127);
    }
    return true;
}

// Never blocks. A child can be collected only once, so the result is remembered. Before a start,
// pid_ is -1, which waitpid would take as any child, hence the early return. Signal 9 gives status
// 128 + 9 = 137.
bool GameProcess::poll() {
    if (exited_ || pid_ <= 0) {
        return exited_;
    }
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
        exited_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return exited_;
}

// Polls at least once, even with zero seconds, and then about every 10 ms.
bool GameProcess::waitExit(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!poll()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void GameProcess::setEnv(const std::string& name, const std::string& value) {
    environment_.emplace_back(name, value);
}

void GameProcess::unsetEnv(const std::string& name) {
    environment_.emplace_back(name, std::nullopt);
}

bool GameProcess::waitFor(const std::function<std::string()>& text, const std::string& part,
                          double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (text().find(part) != std::string::npos) {
            return true;
        }
        // The child may write its last text after the check above and then exit, so the text is
        // read once more before giving up.
        if (poll() || std::chrono::steady_clock::now() > end) {
            return text().find(part) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool GameProcess::waitForOutput(const std::string& part, double seconds) {
    return waitFor([this] { return output(); }, part, seconds);
}

bool GameProcess::waitForLog(const std::string& part, double seconds) {
    return waitFor([this] { return errors(); }, part, seconds);
}

// Once the child is collected the system may reuse its id, so no signal is sent after that.
// Sending one does not update exited_; a later wait does.
void GameProcess::kill(int signal) {
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, signal);
    }
}

std::string GameProcess::output() const {
    return readFile(outPath_);
}

std::string GameProcess::errors() const {
    return readFile(errPath_);
}

std::string GameProcess::lastLine() const {
    std::istringstream lines(output());
    std::string line;
    std::string last;
    // Text after the last newline counts as a line too, even if the game was stopped while writing
    // it.
    while (std::getline(lines, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}
