/*
 * Finds a tip's profile key and text key by using the enumerator's value as an index into one
 * table.
 */
#include "data/Tips.h"

namespace {

struct TipNames {
    const char* profile;
    const char* text;
};

// Rows follow the order of Tip: Tip::Rock is 2 and finds "tiprock" in row 2.
constexpr TipNames kNames[kTipCount] = {
    {"tipmultiplier", "tipMultiplier"},
    {"tipsword", "tipSword"},
    {"tiprock", "tipRock"},
    {"tipice", "tipIce"},
    {"tipsnow", "tipSnow"},
    {"tipivy", "tipIvy"},
    {"tipredice", "tipRedIce"},
    {"tipredsnow", "tipRedSnow"},
    {"tipoffer", "tipOffer"},
};

} // namespace

const char* tipProfileKey(Tip tip) {
    return kNames[static_cast<int>(tip)].profile;
}

const char* tipTextKey(Tip tip) {
    return kNames[static_cast<int>(tip)].text;
}
