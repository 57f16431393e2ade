#pragma once

#include "engine/scene/Node.h"

// The caption of one combo: the combo picture, a times sign and the number in the combo font.
class XpComboNumber : public engine::Node {
public:
    static constexpr float kDigitWidth = 70.f;
    static constexpr float kHeight = 70.f;

    static XpComboNumber* create(int n);

protected:
    XpComboNumber() = default;
    bool initWithNumber(int n);
};
