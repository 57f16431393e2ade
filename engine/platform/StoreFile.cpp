/*
 * Works on the profile as a plain file, before SQLite opens it or after it has proved damaged.
 * Inspection sorts the path into a kind by its metadata and first 16 bytes, and only reads. Moving
 * a damaged file picks a free sibling name, renames the database and then its journals, and syncs
 * the folder last. Nothing is kept between calls.
 */
#include "engine/platform/StoreFile.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr char kSqliteHeader[] = "SQLite format 3"; // and its terminating zero: 16 bytes

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

StoreFileCheck unreadable(int error) {
    return StoreFileCheck{StoreFileKind::Unreadable, "", error};
}

} // namespace

StoreFileCheck inspectStoreFile(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // stat follows symbolic links, so a link whose target is gone also counts as Missing.
        if (errno == ENOENT) {
            return StoreFileCheck{StoreFileKind::Missing, "", 0};
        }
        if (errno == ENOTDIR) {
            return StoreFileCheck{StoreFileKind::NotRegular,
                                  "inside something that is not a folder", 0};
        }
        return unreadable(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return StoreFileCheck{StoreFileKind::NotRegular, kindOf(info.st_mode), 0};
    }
    // Non-blocking, and checked again once open: whatever is there may have changed since.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return unreadable(errno);
    }
    // From here each branch fills check instead of returning, so the descriptor is closed on every
    // path. fstat describes the file actually opened, whatever the path names by now.
    StoreFileCheck check;
    if (::fstat(fd, &info) != 0) {
        check = unreadable(errno);
    } else if (!S_ISREG(info.st_mode)) {
        check = StoreFileCheck{StoreFileKind::NotRegular, kindOf(info.st_mode), 0};
    } else if (info.st_size == 0) {
        check = StoreFileCheck{StoreFileKind::Empty, "", 0};
    } else {
        char header[sizeof kSqliteHeader] = {};
        // A file shorter than 16 bytes gives a short read and is NotDatabase, even if the bytes it
        // has match the header.
        const ssize_t got = ::pread(fd, header, sizeof header, 0);
        if (got < 0) {
            check = unreadable(errno);
        } else if (got == static_cast<ssize_t>(sizeof header) &&
                   std::memcmp(header, kSqliteHeader, sizeof header) == 0) {
            check = StoreFileCheck{StoreFileKind::Database, "", 0};
        } else {
            check = StoreFileCheck{StoreFileKind::NotDatabase,
                                   "a file that is not an SQLite database", 0};
        }
    }
    ::close(fd);
    return check;
}

std::string resolveStorePath(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) {
        return path;
    }
    // Follows links in the part of the path that exists and only normalizes the rest, so a profile
    // not yet created resolves too. On an error the links stay unresolved.
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal().string() : resolved.string();
}

std::string freeSibling(const std::string& file, const std::string& suffix, int limit) {
    for (int n = 1; n <= limit; ++n) {
        std::string candidate = file + suffix + std::to_string(n);
        struct stat info {};
        // lstat sees a dangling link as a taken name. Any error but ENOENT also counts as taken,
        // so a folder that cannot be searched ends in the empty string.
        if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT) {
            return candidate;
        }
    }
    return "";
}

bool moveDamagedAside(const std::string& file, std::string& movedTo) {
    movedTo = freeSibling(file, ".broken-", 999);
    if (movedTo.empty()) {
        log("KeyValueStore: too many damaged copies of \"%s\"", file.c_str());
        return false;
    }
    if (::rename(file.c_str(), movedTo.c_str()) != 0) {
        log("KeyValueStore: cannot move the damaged \"%s\" aside: %s", file.c_str(),
            std::strerror(errno));
        return false;
    }
    // The journal files belong to the damaged file; a fresh database must not adopt them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // Each journal keeps its suffix after the new name, as in FILE.broken-1-wal, which is
        // where SQLite looks for it beside FILE.broken-1.
        std::string journal = file + suffix;
        if (::access(journal.c_str(), F_OK) == 0) {
            ::rename(journal.c_str(), (movedTo + suffix).c_str());
        }
    }
    syncParentFolder(file);
    return true;
}

void syncParentFolder(const std::string& file) {
    // A bare file name has an empty parent path, which stands for the current folder.
    std::string folder = fs::path(file).parent_path().string();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace engine
