#pragma once

#include <string>

namespace engine {

// The single-writer rule between processes: an flock on FILE.lock beside the profile, held for
// as long as the store lives. The kernel drops it when the process ends in any way, so a killed
// game never blocks the next start. Stores of one process on one file share the hold.
class StoreLock {
public:
    enum class Result {
        Held,        // this process holds the profile
        HeldByOther, // another process does
        NoLockFile,  // the lock file cannot be made (read-only or full folder): no one can hold it
    };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    Result acquire(const std::string& profileFile);
    void release();
    // Lets go and removes the lock file again if this call made it: for a path that turned
    // out not to be a profile, which must be left as it was found.
    void abandon();
    bool held() const { return !lockFile_.empty(); }
    // errno of the failure, for NoLockFile.
    int error() const { return error_; }

private:
    std::string lockFile_;
    int error_ = 0;
    bool made_ = false;
};

} // namespace engine
