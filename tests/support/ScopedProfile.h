#pragma once

#include "common/Singleton.h"
#include "data/CUserData.h"

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// A key/value store on a fresh temporary file and no profile loaded yet. Seed the store, then
// call load(); reopen() drops the store's memory so only what was flushed can be read back.
class ScopedProfile {
public:
    ScopedProfile() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("gloamdeck-") + (test ? test->test_suite_name() : "t") +
                           "-" + (test ? test->name() : "x") + "-" + std::to_string(getpid()) +
                           ".db";
        path_ = (std::filesystem::temp_directory_path() / name).string();
        removeFiles();
        Singleton<CUserData>::destroyForTests();
        engine::KeyValueStore::resetForTests(path_);
    }
    ~ScopedProfile() {
        Singleton<CUserData>::destroyForTests();
        engine::KeyValueStore::resetForTests(path_);
        removeFiles();
    }
    ScopedProfile(const ScopedProfile&) = delete;
    ScopedProfile& operator=(const ScopedProfile&) = delete;

    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    engine::KeyValueStore* reopen() {
        engine::KeyValueStore::resetForTests(path_);
        return store();
    }
    // A fresh profile loaded from what the store holds now.
    CUserData* load() {
        Singleton<CUserData>::destroyForTests();
        return Singleton<CUserData>::instance();
    }
    // Reopens the store from its file, then loads a fresh profile from it.
    CUserData* reload() {
        reopen();
        return load();
    }

private:
    void removeFiles() {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path_ + suffix);
    }

    std::string path_;
};
