#pragma once

#include <string>

namespace engine {

enum class LanguageType { ENGLISH, CHINESE, OTHER };

// The player's language: the --lang override if set, else the desktop locale (the first
// non-empty of LANGUAGE's first entry, LC_ALL, LC_MESSAGES, LANG). "C", "POSIX" and empty are
// English.
LanguageType getCurrentLanguage();
// Lower-case code without territory, encoding or modifier: "en_GB.UTF-8" -> "en".
std::string getCurrentLanguageCode();
// "" clears the override.
void setLanguageOverride(const std::string& code);

// The rules above on a given locale string, for callers and tests that have their own.
std::string languageCodeFromLocale(const std::string& locale);
LanguageType languageTypeFromCode(const std::string& code);

} // namespace engine
