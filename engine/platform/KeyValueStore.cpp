#include "engine/platform/KeyValueStore.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::unique_ptr<KeyValueStore> instance;
std::string chosenPath;

const char* typeName(KeyValueStore::Type type) {
    switch (type) {
    case KeyValueStore::Type::Bool:
        return "bool";
    case KeyValueStore::Type::Integer:
        return "integer";
    case KeyValueStore::Type::Float:
        return "float";
    case KeyValueStore::Type::String:
        return "string";
    }
    return "?";
}

bool exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    log("KeyValueStore: \"%s\" failed: %s", sql, error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    return false;
}

// A statement that finalizes itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

std::string floatText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

KeyValueStore* KeyValueStore::getInstance() {
    if (!instance)
        instance = std::make_unique<KeyValueStore>(chosenPath.empty() ? defaultPath() : chosenPath);
    return instance.get();
}

void KeyValueStore::setPath(const std::string& file) {
    if (instance) {
        instance->flush();
        instance.reset();
    }
    chosenPath = file;
}

void KeyValueStore::resetForTests(const std::string& file) {
    instance.reset();
    chosenPath = file;
}

std::string KeyValueStore::defaultPath() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::current_path();
    return (base / "gloamdeck" / "profile.db").string();
}

KeyValueStore::KeyValueStore(const std::string& file) : path_(file) {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    if (!openAndCheck()) {
        moveAside();
        if (!openAndCheck())
            log("KeyValueStore: cannot open \"%s\"; the profile is kept in memory only",
                path_.c_str());
    }
    if (db_)
        loadAll();
}

KeyValueStore::~KeyValueStore() {
    close();
}

void KeyValueStore::close() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool KeyValueStore::open() {
    close();
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        log("KeyValueStore: cannot open \"%s\": %s", path_.c_str(),
            db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

// Opens the file and makes sure it is ours: a database whose one table has the right columns.
bool KeyValueStore::openAndCheck() {
    if (!open())
        return false;
    // Reading the schema is the first access to the file's contents; a file that is not a
    // database fails here.
    if (!exec(db_, "PRAGMA journal_mode=WAL") || !exec(db_, "PRAGMA synchronous=FULL") ||
        !exec(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, "
                   "type INTEGER NOT NULL, value TEXT NOT NULL)")) {
        close();
        return false;
    }
    {
        Statement columns(db_, "SELECT name FROM pragma_table_info('kv') ORDER BY cid");
        std::string names;
        while (columns.stmt && sqlite3_step(columns.stmt) == SQLITE_ROW)
            names += reinterpret_cast<const char*>(sqlite3_column_text(columns.stmt, 0)) +
                     std::string(",");
        if (names != "key,type,value,") {
            log("KeyValueStore: \"%s\" has a table of another shape (%s)", path_.c_str(),
                names.c_str());
            close();
            return false;
        }
    }
    {
        Statement check(db_, "PRAGMA quick_check");
        const unsigned char* verdict = nullptr;
        if (check.stmt && sqlite3_step(check.stmt) == SQLITE_ROW)
            verdict = sqlite3_column_text(check.stmt, 0);
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            log("KeyValueStore: \"%s\" failed its integrity check", path_.c_str());
            close();
            return false;
        }
    }
    return true;
}

void KeyValueStore::moveAside() {
    close();
    std::error_code ec;
    if (!fs::exists(path_, ec))
        return;
    for (int n = 1; n < 1000; ++n) {
        std::string target = path_ + ".broken-" + std::to_string(n);
        if (fs::exists(target, ec))
            continue;
        fs::rename(path_, target, ec);
        if (ec) {
            log("KeyValueStore: cannot move the damaged \"%s\" aside: %s", path_.c_str(),
                ec.message().c_str());
            return;
        }
        // The journal files belong to the damaged file; a fresh database must not adopt them.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            if (fs::exists(path_ + suffix, ec))
                fs::rename(path_ + suffix, target + suffix, ec);
        }
        log("KeyValueStore: \"%s\" is damaged; moved it to \"%s\" and started a fresh profile",
            path_.c_str(), target.c_str());
        return;
    }
    log("KeyValueStore: too many damaged copies of \"%s\"", path_.c_str());
}

void KeyValueStore::loadAll() {
    Statement select(db_, "SELECT key, type, value FROM kv");
    if (!select.stmt) {
        log("KeyValueStore: cannot read \"%s\": %s", path_.c_str(), sqlite3_errmsg(db_));
        return;
    }
    while (sqlite3_step(select.stmt) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select.stmt, 0);
        int type = sqlite3_column_int(select.stmt, 1);
        const unsigned char* value = sqlite3_column_text(select.stmt, 2);
        if (!key || !value || type < 0 || type > 3) {
            log("KeyValueStore: skipping a malformed row in \"%s\"", path_.c_str());
            continue;
        }
        Value v;
        v.type = static_cast<Type>(type);
        v.text = reinterpret_cast<const char*>(value);
        values_[reinterpret_cast<const char*>(key)] = std::move(v);
    }
}

const KeyValueStore::Value* KeyValueStore::find(const char* key, Type wanted) const {
    if (!key)
        return nullptr;
    auto it = values_.find(key);
    if (it == values_.end())
        return nullptr;
    if (it->second.type != wanted) {
        log("KeyValueStore: \"%s\" holds a value of type %s, read as %s; using the default", key,
            typeName(it->second.type), typeName(wanted));
        return nullptr;
    }
    return &it->second;
}

bool KeyValueStore::getBoolForKey(const char* key, bool def) {
    const Value* v = find(key, Type::Bool);
    return v ? v->text == "1" : def;
}

int KeyValueStore::getIntegerForKey(const char* key, int def) {
    const Value* v = find(key, Type::Integer);
    if (!v)
        return def;
    int result = def;
    auto [ptr, ec] = std::from_chars(v->text.data(), v->text.data() + v->text.size(), result);
    if (ec != std::errc() || ptr != v->text.data() + v->text.size()) {
        log("KeyValueStore: \"%s\" holds a malformed integer; using the default", key);
        return def;
    }
    return result;
}

float KeyValueStore::getFloatForKey(const char* key, float def) {
    const Value* v = find(key, Type::Float);
    if (!v)
        return def;
    float result = def;
    auto [ptr, ec] = std::from_chars(v->text.data(), v->text.data() + v->text.size(), result);
    if (ec != std::errc() || ptr != v->text.data() + v->text.size()) {
        log("KeyValueStore: \"%s\" holds a malformed float; using the default", key);
        return def;
    }
    return result;
}

std::string KeyValueStore::getStringForKey(const char* key, const std::string& def) {
    const Value* v = find(key, Type::String);
    return v ? v->text : def;
}

void KeyValueStore::set(const char* key, Type type, std::string text) {
    if (!key) {
        log("KeyValueStore: a value set without a key was dropped");
        return;
    }
    Value v{type, std::move(text)};
    values_[key] = v;
    pending_[key] = std::move(v);
}

void KeyValueStore::setBoolForKey(const char* key, bool value) {
    set(key, Type::Bool, value ? "1" : "0");
}

void KeyValueStore::setIntegerForKey(const char* key, int value) {
    set(key, Type::Integer, std::to_string(value));
}

void KeyValueStore::setFloatForKey(const char* key, float value) {
    set(key, Type::Float, floatText(value));
}

void KeyValueStore::setStringForKey(const char* key, const std::string& value) {
    set(key, Type::String, value);
}

void KeyValueStore::setBusyTimeout(int milliseconds) {
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

bool KeyValueStore::hasKey(const char* key) const {
    return key && values_.count(key) > 0;
}

std::function<void()>& KeyValueStore::commitHook() {
    static std::function<void()> hook;
    return hook;
}

void KeyValueStore::setCommitHook(std::function<void()> hook) {
    commitHook() = std::move(hook);
}

void KeyValueStore::flush() {
    lastFlushOk_ = true;
    if (pending_.empty())
        return;
    if (!db_) {
        lastFlushOk_ = false;
        return;
    }
    if (!exec(db_, "BEGIN IMMEDIATE")) {
        lastFlushOk_ = false;
        return;
    }
    bool ok = true;
    {
        Statement upsert(db_, "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = ?2, value = ?3");
        ok = upsert.stmt != nullptr;
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            sqlite3_reset(upsert.stmt);
            sqlite3_bind_text(upsert.stmt, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(upsert.stmt, 2, static_cast<int>(it->second.type));
            sqlite3_bind_text(upsert.stmt, 3, it->second.text.c_str(),
                              static_cast<int>(it->second.text.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(upsert.stmt) == SQLITE_DONE;
        }
    }
    if (ok && exec(db_, "COMMIT")) {
        pending_.clear();
        if (commitHook())
            commitHook()();
        return;
    }
    log("KeyValueStore: flushing \"%s\" failed: %s; the values stay pending", path_.c_str(),
        sqlite3_errmsg(db_));
    exec(db_, "ROLLBACK");
    lastFlushOk_ = false;
}

} // namespace engine
