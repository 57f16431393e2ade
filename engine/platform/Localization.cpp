/*
 * Fills a table of texts from a JSON file and answers lookups from it. initLanguageData() loads
 * and parses through the shared JSON reader, then copies the strings out, so the table does not
 * depend on the document. Callers reach a manager through one global pointer that falls back to
 * the JSON manager's instance.
 */
#include "engine/platform/Localization.h"

#include "engine/base/Log.h"
#include "engine/platform/JsonFile.h"

#include <rapidjson/document.h>

namespace engine {
namespace {
LocalizationManager* current = nullptr;
} // namespace

JsonLocalizationManager* JsonLocalizationManager::getInstance() {
    static JsonLocalizationManager instance;
    return &instance;
}

bool JsonLocalizationManager::initLanguageData(const std::string& assetFile) {
    table_.clear();
    std::string text;
    rapidjson::Document doc;
    JsonError error;
    // parseJson() runs only after a successful read, so error describes whichever step refused the
    // file.
    if (!readJsonFile(assetFile, text, error) || !parseJson(text, doc, error)) {
        log("JsonLocalizationManager: \"%s\" is refused because of %s", assetFile.c_str(),
            error.reason.c_str());
        return false;
    }
    if (!doc.IsObject()) {
        log("JsonLocalizationManager: \"%s\" is not a JSON object", assetFile.c_str());
        return false;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        if (!it->value.IsString()) {
            log("JsonLocalizationManager: \"%s\": the value of \"%s\" is not a string",
                assetFile.c_str(), it->name.GetString());
            continue;
        }
        // The explicit lengths keep text after an embedded null character. If a key appears twice,
        // the later string replaces the earlier one.
        table_[std::string(it->name.GetString(), it->name.GetStringLength())] =
            std::string(it->value.GetString(), it->value.GetStringLength());
    }
    return true;
}

std::string JsonLocalizationManager::getLocalizationString(const std::string& key) const {
    auto it = table_.find(key);
    return it == table_.end() ? key : it->second;
}

// The pointer is not owned: a manager must outlive its time here, or null must be set before it is
// destroyed.
void setCurrentLocalizationManager(LocalizationManager* manager) {
    current = manager;
}

LocalizationManager* getCurrentLocalizationManager() {
    return current ? current : JsonLocalizationManager::getInstance();
}

} // namespace engine
