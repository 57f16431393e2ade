#pragma once

#include <string>

namespace engine {

// What lies at the profile's path, found without changing anything there.
enum class StoreFileKind {
    Missing,     // nothing yet: a fresh profile is made
    Empty,       // a regular file of no bytes, which SQLite reads as an empty database
    Database,    // a regular file whose header says SQLite
    NotRegular,  // a folder, a device, a pipe or a socket
    NotDatabase, // a regular file with another header
    Unreadable,  // it cannot be looked at (permission, I/O): not a reason to touch it
};

struct StoreFileCheck {
    StoreFileKind kind = StoreFileKind::Missing;
    std::string what; // "a folder", "a device", ... for a refusal
    int error = 0;    // errno when Unreadable
};

StoreFileCheck inspectStoreFile(const std::string& file);

// The file a profile path stands for: absolute, with symbolic links followed, so the lock, the
// journal and any copy sit beside the real file.
std::string resolveStorePath(const std::string& path);

// `file` + `suffix` + N for the first N from 1 to `limit` that is free; empty when none is.
std::string freeSibling(const std::string& file, const std::string& suffix, int limit);

// Renames a damaged profile and its journal files to FILE.broken-N. False with a log line when
// that cannot be done.
bool moveDamagedAside(const std::string& file, std::string& movedTo);

// Flushes the folder holding `file`, so a new name in it survives a power cut.
void syncParentFolder(const std::string& file);

} // namespace engine
