/*
 * Checks how a language code and a language type are derived from the process's locale variables,
 * and how an override takes precedence over them. A helper object captures four variables when
 * built and restores them when destroyed, so a test may set or unset them freely. Its destructor
 * also clears the override, which would otherwise carry into the next test in the process.
 */
#include "engine/platform/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace engine;

namespace {

// Sets the four locale variables for one case and puts the old values back.
class LocaleEnvironment {
public:
    // The position in this array is the index set() takes. The tests pass 0 to 3 in this order, so
    // reordering the names would silently set the wrong variables.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    LocaleEnvironment() {
        for (int i = 0; i < 4; ++i) {
            if (const char* v = std::getenv(kNames[i])) {
                // The text is copied because a later setenv() may invalidate the pointer getenv()
                // returned. An unset variable leaves its slot empty, which is distinct from one
                // set to an empty string.
                saved_[i] = v;
            }
        }
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 4; ++i) {
            set(i, saved_[i]);
        }
        setLanguageOverride("");
    }
    void set(int i, const std::optional<std::string>& value) {
        if (value) {
            setenv(kNames[i], value->c_str(), 1);
        } else {
            unsetenv(kNames[i]);
        }
    }

private:
    std::optional<std::string> saved_[4];
};

} // namespace

TEST(DeviceLanguage, TheFirstNonEmptyLocaleVariableDecides) {
    using V = std::optional<std::string>;
    struct Case {
        V language, lcAll, lcMessages, lang;
        const char* code;
        LanguageType type;
    } cases[] = {
        {{}, {}, {}, {}, "en", LanguageType::ENGLISH},
        {{}, {}, {}, "C", "en", LanguageType::ENGLISH},
        {{}, {}, {}, "POSIX", "en", LanguageType::ENGLISH},
        {{}, {}, {}, "C.UTF-8", "en", LanguageType::ENGLISH},
        {{}, {}, {}, "zh_CN.UTF-8", "zh", LanguageType::CHINESE},
        {{}, {}, {}, "zh_TW.Big5", "zh", LanguageType::CHINESE},
        {{}, {}, {}, "fr_FR.UTF-8", "fr", LanguageType::OTHER},
        {{}, {}, "de_DE", "zh_CN", "de", LanguageType::OTHER},
        {{}, "zh_HK.UTF-8", "de_DE", "fr_FR", "zh", LanguageType::CHINESE},
        {"en_GB:zh_CN", "zh_CN", {}, {}, "en", LanguageType::ENGLISH},
        {"zh_TW:en", {}, {}, "en_US", "zh", LanguageType::CHINESE},
        // An empty LANGUAGE or an empty first entry passes to the next variable.
        {"", "", "", "zh_SG", "zh", LanguageType::CHINESE},
        {":fr", {}, {}, "zh_CN", "zh", LanguageType::CHINESE},
        {{}, {}, {}, "en_US@euro", "en", LanguageType::ENGLISH},
        {{}, {}, {}, "ja", "ja", LanguageType::OTHER},
    };
    LocaleEnvironment env;
    for (const auto& c : cases) {
        // Each row writes all four variables, so nothing from the row before can decide the
        // result.
        env.set(0, c.language);
        env.set(1, c.lcAll);
        env.set(2, c.lcMessages);
        env.set(3, c.lang);
        SCOPED_TRACE(c.lang.value_or("-") + " / " + c.language.value_or("-"));
        EXPECT_EQ(getCurrentLanguageCode(), c.code);
        EXPECT_EQ(getCurrentLanguage(), c.type);
    }
}

TEST(DeviceLanguage, TheOverrideWinsUntilCleared) {
    LocaleEnvironment env;
    env.set(0, {});
    env.set(1, {});
    env.set(2, {});
    env.set(3, "fr_FR.UTF-8");
    setLanguageOverride("zh");
    EXPECT_EQ(getCurrentLanguage(), LanguageType::CHINESE);
    // The override is normalised like a locale name: "EN_us" loses its region and is lowered to
    // "en".
    setLanguageOverride("EN_us");
    EXPECT_EQ(getCurrentLanguageCode(), "en");
    setLanguageOverride("");
    EXPECT_EQ(getCurrentLanguageCode(), "fr");
}
