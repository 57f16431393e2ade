#include "support/ScopedProfile.h"
#include "support/StoreFixtures.h"

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>

// Progress edited by hand or written by another version reads as the number it is; it is not
// taken for 0 and then written back as 1, which locked levels 2 to 20.
TEST(ProfileNumbersTest, AnUnlockWrittenAsADecimalOrWithBlanksKeepsItsLevelsOpen) {
    for (const char* stored : {"20.0", " 20 ", "20\n"}) {
        SCOPED_TRACE(stored);
        ScopedProfile profile;
        const std::string file = profile.store()->path();
        engine::KeyValueStore::resetForTests(file);
        makeDatabase(file, std::string("INSERT INTO kv VALUES ('unlock', 1, '") + stored + "')");
        CUserData* user = profile.load();
        EXPECT_EQ(user->GetUnlockLevels(), 20);
        EXPECT_TRUE(user->isUnlock(0, 20));
        user->SetUnlockLevels(0, 2); // a replayed early level
        EXPECT_EQ(storedText(file, "unlock"), "20");
        EXPECT_FALSE(std::filesystem::exists(file + ".before-1"));
    }
}
