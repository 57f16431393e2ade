#pragma once

#include "ScratchDir.h"

#include "common/Singleton.h"
#include "data/CUserData.h"

#include "engine/platform/KeyValueStore.h"

#include <string>
#include <vector>

// A key/value store on a fresh temporary file and no profile loaded yet. Seed the store, then
// call load(); reopen() drops the store's memory so only what was flushed can be read back.
// The file sits in a folder of its own, which goes with its journal and lock afterwards.
class ScopedProfile {
public:
    ScopedProfile() : path_(dir_.file("profile.db")) {
        live().push_back(this);
        Singleton<CUserData>::destroyForTests();
        engine::KeyValueStore::resetForTests(path_);
    }
    ~ScopedProfile() {
        // A profile made while this one was live (a harness replaced by the next) stays the
        // store's: only the newest one hands the store on.
        const bool newest = live().back() == this;
        std::erase(live(), this);
        if (!newest) {
            return;
        }
        Singleton<CUserData>::destroyForTests();
        // Never left at this folder, which goes now: whatever touches the store afterwards would
        // make it again. Nor at the player's own profile.
        engine::KeyValueStore::resetForTests(live().empty() ? strayProfile()
                                                            : live().back()->path_);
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
    static std::vector<ScopedProfile*>& live() {
        static std::vector<ScopedProfile*> profiles;
        return profiles;
    }
    // Where the store points between profiles; gone when the test process ends.
    static std::string strayProfile() {
        static const ScratchDir strays("strays");
        return strays.file("profile.db");
    }

    ScratchDir dir_{"profile"};
    std::string path_;
};
