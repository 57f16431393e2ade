// How long the player's profile takes to load with every level played, and one write-through
// setter (set, write, committed flush). Prints medians in milliseconds, the load last.
#include "data/CUserData.h"

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Fills a scratch store file, then times the CUserData singleton against it: medianMs clocks each
// call on its own and passes it the run number, so a setter can write something different each
// time. It needs at least one run and returns the element at half the count, so 21 runs give
// sorted index 10. The load loop leaves a freshly loaded user behind, and the two setter timings
// work on that one.
template <class F> double medianMs(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        f(i);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    engine::setLogToStderr(false);
    std::string path = (std::filesystem::temp_directory_path() /
                        ("gloamdeck-bench-profile-" + std::to_string(getpid()) + ".db"))
                           .string();
    auto removeFiles = [&] {
        // The suffixes are SQLite's side files. Removing one that does not exist is no error.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(path + suffix);
        }
    };
    removeFiles();
    engine::KeyValueStore::resetForTests(path);
    auto* kv = engine::KeyValueStore::getInstance();
    kv->setIntegerForKey("unlock", 600);
    kv->setStringForKey("sword", "1,2,3,4,5,6,7,8,9,10,11,12,13");
    for (int j = 0; j < 600; ++j) {
        kv->setIntegerForKey(("stars" + std::to_string(j)).c_str(), j % 4);
        kv->setIntegerForKey(("totalscore" + std::to_string(j)).c_str(), 1000 + j);
    }
    // The load loop reopens the store from the file, so the seeded values have to be there first.
    kv->flush();

    double load = medianMs(21, [&](int) {
        // The old user goes before the store it was loaded from is reset; both steps count in the
        // measured time.
        Singleton<CUserData>::destroyForTests();
        engine::KeyValueStore::resetForTests(path); // from the file, not from memory
        Singleton<CUserData>::instance();
    });
    CUserData* user = Singleton<CUserData>::instance();
    // Runs 0 to 200 each hit another level with a score above the seeded one, such as 1007 to 5007
    // for level 7.
    double setter = medianMs(201, [&](int i) { user->SetLevelData(i % 600, 3, 5000 + i); });
    double gold = medianMs(201, [&](int) { user->AddGold(1); });

    Singleton<CUserData>::destroyForTests();
    engine::KeyValueStore::resetForTests(path);
    removeFiles();

    std::printf("profile_set_level_data_ms: %.4f\n", setter);
    std::printf("profile_add_gold_ms: %.4f\n", gold);
    std::printf("profile_load_full_ms: %.4f\n", load);
    return 0;
}
