#pragma once

#include "common/Singleton.h"

#include <string>

// The visible words and the fonts to draw them in. Chinese devices get the Chinese table and
// one CJK font; every other language gets English and two display fonts.
class LanguageCfg {
    friend class Singleton<LanguageCfg>;

public:
    // The text for `key`, or `key` itself when the table has no string for it.
    std::string getLocalizationString(const std::string& key) const;
    // Headings, scores and button captions.
    std::string getFontNameBorghs() const;
    // Dialog titles and shop texts.
    std::string getFontNameFitzgerald() const;
    // Figures (scores, gold, level numbers): digits read the same in every language, so they
    // keep the game's own lettering in all of them.
    static std::string getFontNameFigures() { return "fonts/Borghs_Normal.ttf"; }
    int getFontSizeGap() const { return 8; }

private:
    LanguageCfg();
    ~LanguageCfg() = default;
};
