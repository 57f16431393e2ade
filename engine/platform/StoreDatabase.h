#pragma once

#include "engine/platform/StoreTypes.h"

#include <string>

struct sqlite3;

namespace engine {

// What a failed system call means for saving.
SaveProblem problemForErrno(int systemError);

// The SQLite side of the profile: one table kv(key, type, value) in a write-ahead-logged file,
// every write one transaction synced in full. It tells damage (the only reason a file may be
// moved aside) from everything else that can go wrong.
class StoreDatabase {
public:
    enum class Outcome {
        Ok,
        Damaged, // SQLite finds the file corrupt or it fails its check
        Foreign, // a sound database holding another program's tables
        Failed,  // anything else (full, read-only, busy, I/O): see problem()
    };

    explicit StoreDatabase(std::string file) : file_(std::move(file)) {}
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Opens the existing file for writing after checking, without changing it, that it is a
    // sound profile.
    Outcome open();
    // Makes the profile file, holding `rows`, in one step: built beside it without syncs, then
    // synced once and linked into place, so the path never shows half a profile. Then opens it.
    Outcome create(const StoreRows& rows);
    // Removes what a killed create() left beside the file; only while holding its lock.
    void removeLeftovers();
    bool isOpen() const { return db_ != nullptr; }
    void close();

    bool load(StoreRows& rows);
    // One committed transaction; false, with problem() and error(), when it did not commit.
    bool write(const StoreRows& rows);
    // A consistent copy of the open database into `target`, which must not exist yet.
    bool copyTo(const std::string& target);
    void setBusyTimeout(int milliseconds);

    SaveProblem problem() const { return problem_; }
    const std::string& error() const { return error_; }

    // What can be read of `file` without writing anything: for a profile that cannot be opened
    // for writing (a full disk cannot even make the shared-memory file SQLite reads through).
    static bool readWithoutWriting(const std::string& file, StoreRows& rows);

private:
    Outcome check();
    bool commit(const StoreRows& rows);
    Outcome fail(sqlite3* db, int code);
    Outcome failWith(SaveProblem problem, std::string error);

    std::string file_;
    sqlite3* db_ = nullptr;
    SaveProblem problem_ = SaveProblem::None;
    std::string error_;
};

} // namespace engine
