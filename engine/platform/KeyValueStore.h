#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace engine {

// The player's profile: typed values by key in one SQLite table. Sets are buffered in memory
// until flush(); each flush is one committed transaction, so a flushed value survives a crash.
// Main thread only.
class KeyValueStore {
public:
    static KeyValueStore* getInstance();

    // Chooses the file the next getInstance() opens (the --profile flag). Closes an open store
    // after flushing it.
    static void setPath(const std::string& file);
    // $XDG_DATA_HOME/gloamdeck/profile.db, or ~/.local/share/gloamdeck/profile.db.
    static std::string defaultPath();
    // Drops the instance without flushing and points the next one at `file`.
    static void resetForTests(const std::string& file);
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

    const std::string& path() const { return path_; }
    // How long a flush waits for another process holding the file's write lock (default 2 s).
    void setBusyTimeout(int milliseconds);

    enum class Type { Bool = 0, Integer = 1, Float = 2, String = 3 };
    struct Value {
        Type type = Type::String;
        std::string text; // integers and floats in their exact text form
    };

    explicit KeyValueStore(const std::string& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

private:
    bool open();
    bool openAndCheck();
    void moveAside();
    static std::function<void()>& commitHook();
    void close();
    void loadAll();
    const Value* find(const char* key, Type wanted) const;
    void set(const char* key, Type type, std::string text);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;  // everything known: loaded plus pending
    std::map<std::string, Value> pending_; // set since the last successful flush
    bool lastFlushOk_ = true;
};

} // namespace engine
