#pragma once

#include <filesystem>
#include <string>

// A fresh, empty folder of one test's own under the temporary directory, removed with all it
// holds when the object goes, whether the test passed or failed. Whatever a test makes on disk
// (a profile with its journal and lock, an asset root, a game's output) goes in one, so nothing
// is left behind.
class ScratchDir {
public:
    // The folder is "gloamdeck-NAME-XXXXXX", the last part unique to this folder.
    explicit ScratchDir(const std::string& name = "scratch");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
