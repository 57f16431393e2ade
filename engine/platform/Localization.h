#pragma once

#include <map>
#include <string>

namespace engine {

// Texts by key for the current language. A key with no text answers the key itself.
class LocalizationManager {
public:
    virtual ~LocalizationManager() = default;
    virtual std::string getLocalizationString(const std::string& key) const = 0;
};

// A flat JSON object of key -> string, read through FileUtils.
class JsonLocalizationManager : public LocalizationManager {
public:
    static JsonLocalizationManager* getInstance();

    // Replaces the table with the file's. A missing, empty or non-object file leaves no table
    // (every key answers itself) and returns false; non-string values are skipped.
    bool initLanguageData(const std::string& assetFile);
    std::string getLocalizationString(const std::string& key) const override;

    size_t size() const { return table_.size(); }
    void clear() { table_.clear(); }

private:
    std::map<std::string, std::string> table_;
};

// The manager the game asks; the JSON manager's instance until another is set. Passing null
// restores that default.
void setCurrentLocalizationManager(LocalizationManager* manager);
LocalizationManager* getCurrentLocalizationManager();

} // namespace engine
