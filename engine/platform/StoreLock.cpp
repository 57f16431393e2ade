#include "engine/platform/StoreLock.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace {

struct Hold {
    int fd = -1;
    int users = 0;
};

// flock belongs to an open file: a second open in this process would lock itself out.
std::map<std::string, Hold>& holds() {
    static std::map<std::string, Hold> table;
    return table;
}

} // namespace

StoreLock::~StoreLock() {
    release();
}

StoreLock::Result StoreLock::acquire(const std::string& profileFile) {
    release();
    const std::string name = profileFile + ".lock";
    auto found = holds().find(name);
    if (found != holds().end()) {
        made_ = false;
        ++found->second.users;
        lockFile_ = name;
        return Result::Held;
    }
    made_ = false;
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) {
        made_ = true;
    } else if (errno == EEXIST) {
        fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    }
    // A lock file another copy made in a folder this one cannot write to still works.
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        const int denied = errno;
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            errno = denied;
        }
    }
    if (fd < 0) {
        error_ = errno;
        return Result::NoLockFile;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        error_ = errno;
        ::close(fd);
        if (made_) {
            ::unlink(name.c_str());
        }
        made_ = false;
        return error_ == EWOULDBLOCK ? Result::HeldByOther : Result::NoLockFile;
    }
    holds()[name] = Hold{fd, 1};
    lockFile_ = name;
    return Result::Held;
}

void StoreLock::release() {
    if (lockFile_.empty()) {
        return;
    }
    auto found = holds().find(lockFile_);
    if (found != holds().end() && --found->second.users == 0) {
        // The file stays: removing it would let two processes lock two different files.
        ::close(found->second.fd);
        holds().erase(found);
    }
    lockFile_.clear();
}

void StoreLock::abandon() {
    const std::string name = lockFile_;
    const bool remove = made_ && holds().count(name) && holds()[name].users == 1;
    release();
    if (remove) {
        ::unlink(name.c_str());
    }
    made_ = false;
}

} // namespace engine
