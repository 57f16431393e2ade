/*
 * Construction makes a uniquely named folder and destruction deletes it with all it holds. dir_
 * carries the outcome: it stays empty on failure, and the destructor then removes nothing.
 */
#include "app/ScratchProfile.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

ScratchProfile::ScratchProfile() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "gloamdeck-profile-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a
    // null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (error || ::mkdtemp(name.data()) == nullptr) {
        engine::log("Gloamdeck: cannot make a scratch profile folder from \"%s\": %s",
                    pattern.c_str(), error ? error.message().c_str() : std::strerror(errno));
        return;
    }
    dir_ = name.data();
}

ScratchProfile::~ScratchProfile() {
    if (dir_.empty()) {
        return;
    }
    std::error_code error;
    // The error_code form reports failure without throwing, which a destructor must not do.
    fs::remove_all(dir_, error);
    if (error) {
        engine::log("Gloamdeck: cannot remove the scratch profile \"%s\": %s", dir_.c_str(),
                    error.message().c_str());
    }
}

// Ask ok() first: with an empty dir_ this is just "profile.db", relative to the working directory.
std::string ScratchProfile::file() const {
    return (fs::path(dir_) / "profile.db").string();
}
