#include "data/LanguageCfg.h"

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/Localization.h"

namespace {

bool isChinese() {
    return engine::getCurrentLanguage() == engine::LanguageType::CHINESE;
}

const char* const kChineseFont = "fonts/FZCuYuan-M03S.ttf";

} // namespace

// The table follows the language of the first use for the whole run; a missing or broken file
// leaves every text as its key, which the manager handles without a word from us.
LanguageCfg::LanguageCfg() {
    auto* manager = engine::JsonLocalizationManager::getInstance();
    manager->initLanguageData(isChinese() ? "configs/lang-ch.json" : "configs/lang-en.json");
    engine::setCurrentLocalizationManager(manager);
}

std::string LanguageCfg::getLocalizationString(const std::string& key) const {
    return engine::JsonLocalizationManager::getInstance()->getLocalizationString(key);
}

// The font getters ask for the language on every call; nothing is cached.
std::string LanguageCfg::getFontNameBorghs() const {
    return isChinese() ? kChineseFont : "fonts/Borghs_Normal.ttf";
}

std::string LanguageCfg::getFontNameFitzgerald() const {
    return isChinese() ? kChineseFont : "fonts/Fitzgerald_Regular.ttf";
}
