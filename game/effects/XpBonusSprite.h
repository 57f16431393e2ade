/*
 * Holds the multiplier as a float beside the label that displays it.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// The bonus multiplier on its plate, written with one decimal.
class XpBonusSprite : public engine::Node {
public:
    ENGINE_CREATE_FUNC(XpBonusSprite)
    bool init() override;

    // Replaces the label, so a pointer got earlier from GetLabel() must not be used afterwards;
    // AddBonus() keeps the same label.
    void SetBonus(float bonus);
    void AddBonus(float delta);
    static engine::Label* GetBonusLabel(float bonus);

    float GetBonus() const { return bonus_; }
    engine::Label* GetLabel() const { return bonusLabel_; }

protected:
    XpBonusSprite() = default;

private:
    engine::Label* bonusLabel_ = nullptr;
    float bonus_ = 1.0f;
};
