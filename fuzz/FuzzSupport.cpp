#include "FuzzSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fuzzsupport {

namespace {
std::string scratchRoot;
}

void setUp() {
    if (!scratchRoot.empty()) {
        return;
    }
    // Thousands of inputs a second, most of them broken: the log lines would drown the report.
    engine::setLogToStderr(false);
    // Every input is written once: memory-backed storage when there is some.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "gloamdeck-fuzz-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    scratchRoot = buffer.data();
    std::vector<std::string> roots{scratchRoot};
    if (const char* assets = std::getenv("GLOAMDECK_ASSETS"); assets && *assets) {
        roots.emplace_back(assets);
    }
    engine::FileUtils::getInstance()->setSearchRoots(roots);
    // The cache is made before the hook is registered, so the hook runs while it still exists:
    // the pictures it holds are let go there rather than reported as leaks at exit.
    engine::TextureCache::getInstance();
    std::atexit([] {
        engine::TextureCache::getInstance()->removeAll();
        std::error_code ignored;
        std::filesystem::remove_all(scratchRoot, ignored);
    });
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    std::filesystem::path path = std::filesystem::path(scratchRoot) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return name;
}

void endFrame() {
    engine::AutoreleasePool::getInstance()->clear();
}

} // namespace fuzzsupport
