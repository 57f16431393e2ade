#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

ScratchDir::ScratchDir(const std::string& name) {
    // A test's name may hold a slash (parameterised suites); the folder stays one level deep.
    std::string stem = name;
    std::replace(stem.begin(), stem.end(), '/', '-');
    const std::string pattern =
        (std::filesystem::temp_directory_path() / ("gloamdeck-" + stem + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        ADD_FAILURE() << "no scratch folder at " << pattern;
        path_ = pattern;
        return;
    }
    path_ = buffer.data();
    // As a folder made the plain way: tests run children as another user that must read it.
    std::filesystem::permissions(
        path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                   std::filesystem::perms::others_exec);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
