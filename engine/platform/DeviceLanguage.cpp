/*
 * Works out the player's language from the override or the locale environment and reduces it to a
 * short code, then to a `LanguageType`. Nothing is cached, so a changed override counts from the
 * next call.
 */
#include "engine/platform/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {
std::string languageOverride;

std::string firstNonEmptyLocale() {
    if (const char* language = std::getenv("LANGUAGE"); language && *language) {
        // "de:en_GB" gives "de"; a list starting with a colon has an empty first entry and falls
        // through to the other variables.
        std::string first(language);
        first = first.substr(0, first.find(':'));
        if (!first.empty()) {
            return first;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) {
            return value;
        }
    }
    return "";
}
} // namespace

std::string languageCodeFromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]; "zh-CN" style too.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (char& c : code) {
        // The unsigned cast matters because `tolower` is undefined for negative char values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.empty() || code == "c" || code == "posix") {
        return "en";
    }
    return code;
}

LanguageType languageTypeFromCode(const std::string& code) {
    // Only the start is compared, so longer codes such as "zho" match too.
    if (code.rfind("zh", 0) == 0) {
        return LanguageType::CHINESE;
    }
    if (code.rfind("en", 0) == 0) {
        return LanguageType::ENGLISH;
    }
    return LanguageType::OTHER;
}

std::string getCurrentLanguageCode() {
    return languageCodeFromLocale(languageOverride.empty() ? firstNonEmptyLocale()
                                                           : languageOverride);
}

LanguageType getCurrentLanguage() {
    return languageTypeFromCode(getCurrentLanguageCode());
}

void setLanguageOverride(const std::string& code) {
    languageOverride = code;
}

} // namespace engine
