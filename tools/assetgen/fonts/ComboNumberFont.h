#pragma once

#include <string>

// Draws the combo counter's digits 0-9 into fontDir/combo-num.png and writes their AngelCode
// text descriptor fontDir/combo-num.fnt. Returns the number of files that failed.
int writeComboNumberFont(const std::string& fontDir);
