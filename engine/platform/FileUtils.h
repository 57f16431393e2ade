#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Finds game content through a list of asset roots, first match wins. Names handed to it come
// from code and from data files, so a name that would leave the root is refused.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Roots in the order they are searched: the --assets flag, GLOAMDECK_ASSETS, "assets" beside
    // the executable, the installed share folder next to it (share/gloamdeck, then the games
    // layout's share/games/gloamdeck), then the build's asset folder.
    void configure(const std::string& assetsFlag, const std::string& executablePath);
    void setSearchRoots(std::vector<std::string> roots);
    const std::vector<std::string>& getSearchRoots() const { return roots_; }

    // Relative, no "..", no backslash, no NUL; empty is refused too.
    static bool isSafeRelativePath(const std::string& name);

    // Absolute path of an existing file, or "" when it is missing or the name is unsafe.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole file; a missing or unsafe name gives empty content and a log line.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    // Whole file at a path already found (`fullPathForFilename`); empty when unreadable.
    static std::vector<uint8_t> readFile(const std::string& path);

private:
    std::vector<std::string> roots_;
};

} // namespace engine
