#pragma once

// The one-line tips the table gives the first time a player meets each thing, once per profile.
enum class Tip {
    Multiplier,
    Sword,
    Rock,
    Ice,
    Snow,
    Ivy,
    RedIce,
    RedSnow,
    Offer,
};
inline constexpr int kTipCount = static_cast<int>(Tip::Offer) + 1;

// The profile key that remembers the tip was shown ("tipice"), and the key of its line in the
// localisation files ("tipIce").
const char* tipProfileKey(Tip tip);
const char* tipTextKey(Tip tip);
