#include "engine/platform/StoreDatabase.h"

#include "engine/base/Log.h"
#include "engine/platform/StoreFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// A statement that finalizes itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
    Statement(sqlite3* db, const char* sql) {
        rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SaveProblem problemFor(int code, int systemError) {
    switch (code & 0xff) {
    case SQLITE_FULL:
        return SaveProblem::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return SaveProblem::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return SaveProblem::Busy;
    default:
        break;
    }
    return problemForErrno(systemError);
}

const char* kCreateTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, "
                           "type INTEGER NOT NULL, value TEXT NOT NULL)";

int writeRows(sqlite3* db, const StoreRows& rows) {
    Statement upsert(db, "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = ?2, value = ?3");
    if (upsert.rc != SQLITE_OK) {
        return upsert.rc;
    }
    for (const auto& [key, value] : rows) {
        sqlite3_reset(upsert.stmt);
        sqlite3_bind_text(upsert.stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert.stmt, 2, static_cast<int>(value.type));
        sqlite3_bind_text(upsert.stmt, 3, value.text.c_str(), static_cast<int>(value.text.size()),
                          SQLITE_STATIC);
        const int rc = sqlite3_step(upsert.stmt);
        if (rc != SQLITE_DONE) {
            return rc;
        }
    }
    return SQLITE_OK;
}

bool folderWritable(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

void removeBuildFiles(const std::string& temp) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        ::unlink((temp + suffix).c_str());
    }
}

// A path as an SQLite URI, which gives '%', '?' and '#' meanings of their own.
std::string fileUri(const std::string& file, const char* query) {
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool readRows(sqlite3* db, StoreRows& rows, const std::string& file) {
    Statement select(db, "SELECT key, type, value FROM kv");
    if (select.rc != SQLITE_OK) {
        return false;
    }
    StoreRows read;
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select.stmt, 0);
        const int type = sqlite3_column_int(select.stmt, 1);
        const unsigned char* value = sqlite3_column_text(select.stmt, 2);
        if (!key || !value || type < 0 || type > 3) {
            log("KeyValueStore: skipping a malformed row in \"%s\"", file.c_str());
            continue;
        }
        const int length = sqlite3_column_bytes(select.stmt, 2);
        read[reinterpret_cast<const char*>(key)] =
            StoreValue{static_cast<StoreValueType>(type),
                       std::string(reinterpret_cast<const char*>(value), length)};
    }
    if (rc != SQLITE_DONE) {
        return false;
    }
    rows = std::move(read);
    return true;
}

} // namespace

SaveProblem problemForErrno(int systemError) {
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return SaveProblem::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return SaveProblem::ReadOnly;
    default:
        return SaveProblem::Unwritable;
    }
}

StoreDatabase::~StoreDatabase() {
    close();
}

void StoreDatabase::close() {
    if (db_) {
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
}

StoreDatabase::Outcome StoreDatabase::fail(sqlite3* db, int code) {
    // Called straight after the failing call: errno is still that call's when SQLite did not
    // keep it (a write past a file-size limit is an I/O error to SQLite, a full disk to us).
    const int lastErrno = errno;
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    int systemError = db ? sqlite3_system_errno(db) : 0;
    const int primary = extended & 0xff;
    if (systemError == 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
        systemError = lastErrno;
    }
    error_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (isDamage(extended) || isDamage(code)) {
        return Outcome::Damaged;
    }
    problem_ = problemFor(extended, systemError);
    // SQLite's last errno can be a later attempt's (a read-only retry finding no journal): a
    // folder that cannot be written to is the reason whatever it says.
    if (problem_ == SaveProblem::Unwritable && !folderWritable(file_)) {
        problem_ = SaveProblem::ReadOnly;
    }
    if (systemError != 0) {
        error_ += std::string(" (") + std::strerror(systemError) + ")";
    }
    return Outcome::Failed;
}

StoreDatabase::Outcome StoreDatabase::failWith(SaveProblem problem, std::string error) {
    problem_ = problem;
    error_ = std::move(error);
    return Outcome::Failed;
}

StoreDatabase::Outcome StoreDatabase::open() {
    close();
    problem_ = SaveProblem::None;
    error_.clear();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        Outcome outcome = fail(db, rc);
        sqlite3_close_v2(db);
        return outcome;
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    Outcome outcome = check();
    if (outcome != Outcome::Ok) {
        close();
    }
    return outcome;
}

// Reads before anything is written: a damaged file or another program's database is found
// while both are still as they were.
StoreDatabase::Outcome StoreDatabase::check() {
    bool hasKv = false;
    bool hasOthers = false;
    {
        Statement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
        if (tables.rc != SQLITE_OK) {
            return fail(db_, tables.rc);
        }
        int rc;
        while ((rc = sqlite3_step(tables.stmt)) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.stmt, 0));
            std::string table = name ? name : "";
            if (table == "kv") {
                hasKv = true;
            } else if (table.rfind("sqlite_", 0) != 0) {
                hasOthers = true;
            }
        }
        if (rc != SQLITE_DONE) {
            return fail(db_, rc);
        }
    }
    if (hasKv) {
        Statement columns(db_, "SELECT name FROM pragma_table_info('kv') ORDER BY cid");
        if (columns.rc != SQLITE_OK) {
            return fail(db_, columns.rc);
        }
        std::string names;
        while (sqlite3_step(columns.stmt) == SQLITE_ROW) {
            names += reinterpret_cast<const char*>(sqlite3_column_text(columns.stmt, 0)) +
                     std::string(",");
        }
        if (names != "key,type,value,") {
            error_ = "its table kv has the columns " + names;
            return Outcome::Foreign;
        }
    } else if (hasOthers) {
        error_ = "it holds the tables of another program";
        return Outcome::Foreign;
    }
    {
        Statement quick(db_, "PRAGMA quick_check");
        if (quick.rc != SQLITE_OK) {
            return fail(db_, quick.rc);
        }
        const int rc = sqlite3_step(quick.stmt);
        if (rc != SQLITE_ROW) {
            return fail(db_, rc);
        }
        const unsigned char* verdict = sqlite3_column_text(quick.stmt, 0);
        if (!verdict || std::strcmp(reinterpret_cast<const char*>(verdict), "ok") != 0) {
            error_ = std::string("its integrity check says: ") +
                     (verdict ? reinterpret_cast<const char*>(verdict) : "nothing");
            return Outcome::Damaged;
        }
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return failWith(SaveProblem::ReadOnly, "the file is read-only");
    }
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return fail(db_, rc);
        }
    }
    if (!hasKv) {
        const int rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return fail(db_, rc);
        }
    }
    return Outcome::Ok;
}

StoreDatabase::Outcome StoreDatabase::create(const StoreRows& rows) {
    close();
    problem_ = SaveProblem::None;
    error_.clear();
    const std::string temp = file_ + ".creating";
    removeLeftovers();
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // No journal and no syncs while the file has no name anyone reads; the header says
    // write-ahead log before it gets one.
    for (const char* sql :
         {"PRAGMA synchronous=OFF", "PRAGMA journal_mode=OFF", "BEGIN", kCreateTable}) {
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        }
    }
    if (rc == SQLITE_OK) {
        rc = writeRows(db, rows);
    }
    for (const char* sql : {"COMMIT", "PRAGMA journal_mode=WAL"}) {
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        Outcome outcome = fail(db, rc);
        sqlite3_close_v2(db);
        removeBuildFiles(temp);
        return outcome == Outcome::Damaged ? failWith(SaveProblem::Unwritable, error_) : outcome;
    }
    sqlite3_close_v2(db);
    for (const char* suffix : {"-wal", "-shm"}) {
        ::unlink((temp + suffix).c_str());
    }

    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int syncError = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!synced) {
        removeBuildFiles(temp);
        return failWith(problemForErrno(syncError),
                        std::string("cannot sync the new file: ") + std::strerror(syncError));
    }
    // A link never replaces a file; a file system without links gets a rename, which is as
    // safe while the lock keeps other copies of the game away.
    if (::link(temp.c_str(), file_.c_str()) == 0) {
        ::unlink(temp.c_str());
    } else if (errno == EEXIST) {
        struct stat info {};
        if (::stat(file_.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0 &&
            ::rename(temp.c_str(), file_.c_str()) == 0) {
            // an empty file is an empty database: the new one takes its place
        } else {
            removeBuildFiles(temp);
            return open();
        }
    } else if (::rename(temp.c_str(), file_.c_str()) != 0) {
        const int renameError = errno;
        removeBuildFiles(temp);
        return failWith(problemForErrno(renameError),
                        std::string("cannot name the new file: ") + std::strerror(renameError));
    }
    syncParentFolder(file_);
    return open();
}

// Only the process holding the profile's lock builds a profile, so what is left under the
// building name is a build of ours that was killed (perhaps once linked into place already).
void StoreDatabase::removeLeftovers() {
    removeBuildFiles(file_ + ".creating");
}

bool StoreDatabase::load(StoreRows& rows) {
    if (!db_ || !readRows(db_, rows, file_)) {
        error_ = db_ ? sqlite3_errmsg(db_) : "not open";
        return false;
    }
    return true;
}

bool StoreDatabase::write(const StoreRows& rows) {
    problem_ = SaveProblem::None;
    if (!db_) {
        failWith(SaveProblem::Unwritable, "the file is not open");
        return false;
    }
    if (commit(rows)) {
        return true;
    }
    // The write-ahead log only shrinks after a checkpoint, which only follows a commit: on a
    // small disk it can hold the very room the next commit needs. Moved into the file and
    // truncated, it may give that room back.
    if (problem_ == SaveProblem::DiskFull &&
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) ==
            SQLITE_OK &&
        commit(rows)) {
        return true;
    }
    return false;
}

bool StoreDatabase::commit(const StoreRows& rows) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = writeRows(db_, rows);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        problem_ = SaveProblem::None;
        return true;
    }
    if (fail(db_, rc) == Outcome::Damaged) {
        problem_ = SaveProblem::Unwritable;
    }
    // A failed commit on a full disk has already been rolled back by SQLite.
    if (!sqlite3_get_autocommit(db_) &&
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log("KeyValueStore: ROLLBACK failed: %s", sqlite3_errmsg(db_));
    }
    return false;
}

bool StoreDatabase::copyTo(const std::string& target) {
    if (!db_) {
        return false;
    }
    Statement vacuum(db_, "VACUUM INTO ?1");
    int rc = vacuum.rc;
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(vacuum.stmt, 1, target.c_str(), -1, SQLITE_STATIC);
        rc = sqlite3_step(vacuum.stmt);
    }
    if (rc == SQLITE_DONE) {
        const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        return true;
    }
    fail(db_, rc);
    ::unlink(target.c_str()); // did not exist before: what is there is our half copy
    return false;
}

void StoreDatabase::setBusyTimeout(int milliseconds) {
    if (db_) {
        sqlite3_busy_timeout(db_, milliseconds);
    }
}

bool StoreDatabase::readWithoutWriting(const std::string& file, StoreRows& rows) {
    // Read-only first, which still sees the write-ahead log; immutable when even that needs a
    // file it cannot make.
    const std::string uris[] = {fileUri(file, "mode=ro"), fileUri(file, "immutable=1")};
    for (const std::string& uri : uris) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            const bool ok = readRows(db, rows, file);
            sqlite3_close_v2(db);
            if (ok) {
                return true;
            }
        } else {
            sqlite3_close_v2(db);
        }
    }
    return false;
}

} // namespace engine
