/*
 * Turns content names into files under an ordered list of roots and reads them whole. `configure`
 * builds the list, `fullPathForFilename` checks a name and searches it, and the reading methods
 * build on that. `readFile` alone takes a path as it is, without the name check.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    static bool configured = false;
    // The first call sets up default roots, so lookups work before anyone calls `configure`; a
    // later call replaces the whole list.
    if (!configured) {
        configured = true;
        instance.configure("", "");
    }
    return &instance;
}

void FileUtils::configure(const std::string& assetsFlag, const std::string& executablePath) {
    std::vector<std::string> roots;
    if (!assetsFlag.empty()) {
        roots.push_back(assetsFlag);
    }
    if (const char* env = std::getenv("GLOAMDECK_ASSETS"); env && *env) {
        roots.push_back(env);
    }
    std::error_code ec;
    // If the link cannot be read, the path stays empty and the roots beside the executable are
    // left out.
    fs::path exe =
        executablePath.empty() ? fs::read_symlink("/proc/self/exe", ec) : fs::path(executablePath);
    if (!exe.empty()) {
        fs::path dir = exe.parent_path();
        roots.push_back((dir / "assets").string());
        // The ".." is folded in the text alone: /opt/bin/../share becomes /opt/share.
        roots.push_back(
            (dir / ".." / "share" / "gloamdeck" / "assets").lexically_normal().string());
        // The Debian package: /usr/games/gloamdeck, content in /usr/share/games/gloamdeck.
        roots.push_back(
            (dir / ".." / "share" / "games" / "gloamdeck" / "assets").lexically_normal().string());
    }
    roots.push_back(GLOAMDECK_BUILD_ASSETS);
    setSearchRoots(std::move(roots));
}

void FileUtils::setSearchRoots(std::vector<std::string> roots) {
    roots_ = std::move(roots);
}

bool FileUtils::isSafeRelativePath(const std::string& name) {
    // A NUL would end the name early in C calls, so the file opened would differ from the name
    // checked.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    // Whole parts are compared, so "a..b/c" passes and "a/../b" does not.
    for (const auto& part : fs::path(name)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isSafeRelativePath(name)) {
        return "";
    }
    for (const auto& root : roots_) {
        fs::path candidate = fs::path(root) / name;
        std::error_code ec;
        // With an error code, a root that cannot be examined counts as a miss instead of throwing.
        if (fs::is_regular_file(candidate, ec)) {
            return candidate.string();
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    // Checked here as well as in the search, so the log can tell a refused name from a missing
    // file.
    if (!isSafeRelativePath(name)) {
        log("FileUtils: refused unsafe path \"%s\"", name.c_str());
        return {};
    }
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("FileUtils: file not found \"%s\"", name.c_str());
        return {};
    }
    return readFile(path);
}

std::vector<uint8_t> FileUtils::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as no bytes, just like an empty one.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

} // namespace engine
