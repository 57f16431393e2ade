#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// The built game run as a separate process, its standard output and error kept in files, for
// tests that look at the game from outside: its lines, its exit status, a kill.
class GameProcess {
public:
    // build/gloamdeck of this build tree.
    static std::string binary();

    explicit GameProcess(std::vector<std::string> args);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Before start(): the child's environment, working folder and file-size limit (what a full
    // disk does to writes; the signal a write past it raises is ignored, so it fails instead).
    void setEnv(const std::string& name, const std::string& value);
    void unsetEnv(const std::string& name);
    void setWorkingDirectory(const std::string& dir) { workingDirectory_ = dir; }
    void setFileSizeLimit(long bytes) { fileSizeLimit_ = bytes; }

    // Runs the game, or under `wrapper` (a program and its arguments, such as xvfb-run).
    bool start(const std::vector<std::string>& wrapper = {});
    // Waits for the exit; false when `seconds` of real time pass first (the process still runs).
    bool waitExit(double seconds);
    // Waits until the standard output holds a line containing `part`; false on exit or timeout.
    bool waitForOutput(const std::string& part, double seconds);
    // The same for the standard error, where the game's log goes.
    bool waitForLog(const std::string& part, double seconds);
    void kill(int signal);

    bool exited() const { return exited_; }
    // The exit status, or 128 + the signal that ended it.
    int status() const { return status_; }
    std::string output() const;
    std::string errors() const;
    // The last non-empty line of the standard output.
    std::string lastLine() const;
    pid_t pid() const { return pid_; }

private:
    bool poll();

    bool waitFor(const std::function<std::string()>& text, const std::string& part, double seconds);

    std::vector<std::string> args_;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment_;
    std::string workingDirectory_;
    long fileSizeLimit_ = -1;
    std::string outPath_;
    std::string errPath_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
};
