#pragma once

#include "engine/platform/StoreDatabase.h"
#include "engine/platform/StoreLock.h"
#include "engine/platform/StoreTypes.h"

#include <functional>
#include <set>
#include <string>

namespace engine {

// The player's profile: typed values by key in one SQLite table. Sets are buffered in memory
// until flush(); each flush is one committed transaction, so a flushed value survives a crash.
// Only a file SQLite finds damaged is ever moved aside; anything else at the path that is not a
// profile is refused and left alone, and a profile that cannot be written (full disk, read-only
// folder) is read as far as it can be and kept in memory, its saves retried. One process holds
// a profile at a time. Main thread only.
class KeyValueStore {
public:
    using Type = StoreValueType;
    using Value = StoreValue;

    enum class State {
        Ready,    // open for writing
        InMemory, // cannot be written for now: what could be read is loaded, saves are retried
        Refused,  // the path holds something other than a profile, left as it is
        Locked,   // another process holds the profile
    };

    static KeyValueStore* getInstance();

    // Chooses the file the next getInstance() opens (the --profile flag). Closes an open store
    // after flushing it.
    static void setPath(const std::string& file);
    // $XDG_DATA_HOME/gloamdeck/profile.db, or ~/.local/share/gloamdeck/profile.db, or the
    // current folder's gloamdeck/profile.db when neither is set (said in the log).
    static std::string defaultPath();
    // Drops the instance without flushing and points the next one at `file`.
    static void resetForTests(const std::string& file);
    // Flushes and closes the instance and lets the profile go: the end of the game.
    static void closeInstance();
    // Told the new problem whenever a save changes it (None once saving works again).
    static void setSaveProblemListener(std::function<void(SaveProblem)> listener);
    // Runs after every flush that committed values (the browser copies the file to lasting
    // storage then).
    static void setCommitHook(std::function<void()> hook);

    bool getBoolForKey(const char* key, bool def = false);
    int getIntegerForKey(const char* key, int def = 0);
    float getFloatForKey(const char* key, float def = 0.f);
    std::string getStringForKey(const char* key, const std::string& def = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key) const;
    // Writes every pending set in one transaction. On failure (with a log line) the pending
    // values are kept for the next try and lastFlushSucceeded() answers false.
    void flush();
    bool lastFlushSucceeded() const { return lastFlushOk_; }

    State state() const { return state_; }
    // Why the path was refused, naming it, for Refused.
    const std::string& refusal() const { return refusal_; }
    // Of the last flush that had something to write.
    SaveProblem saveProblem() const { return problem_; }
    // Flushes this run that had something to write and did not.
    int failedSaves() const { return failedSaves_; }
    bool hasUnsavedValues() const { return !pending_.empty(); }

    const std::string& path() const { return path_; }
    // The file itself: absolute, symbolic links followed.
    const std::string& file() const { return file_; }
    // How long a flush waits for another process holding the file's write lock (default 2 s).
    void setBusyTimeout(int milliseconds) { database_.setBusyTimeout(milliseconds); }

    // Copies kept of a profile holding a value that could not be read.
    static constexpr int kMaxBeforeCopies = 3;

    explicit KeyValueStore(const std::string& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

private:
    void open();
    void refuse(const std::string& why);
    void startFresh();
    void keepInMemory(const std::string& why);
    bool reopen();
    void keepCopyBeforeWriting();
    void setProblem(SaveProblem problem);
    void committed();
    const Value* find(const char* key, Type wanted);
    void unreadable(const char* key, const std::string& why);
    void set(const char* key, Type type, std::string text);

    std::string path_; // as given
    std::string file_; // the real file
    StoreLock lock_;
    StoreDatabase database_;
    State state_ = State::Ready;
    std::string refusal_;
    StoreRows values_;  // everything known: loaded plus pending
    StoreRows pending_; // set since the last successful flush
    bool lastFlushOk_ = true;
    SaveProblem problem_ = SaveProblem::None;
    int failedSaves_ = 0;
    // A value that could not be read is kept in a copy before the first write that might
    // replace it.
    bool copyNeeded_ = false;
    // False when the profile was there at the start and nothing of it could be read.
    bool readAtStart_ = true;
    std::set<std::string> reportedUnreadable_;
};

} // namespace engine
