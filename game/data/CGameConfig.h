#pragma once

#include "common/Singleton.h"

// The screen-dependent card scale and the ratios of the design size to 1024 x 768, fixed when
// first asked for (after the design resolution is set).
class CGameConfig {
public:
    float GetCardScale() const { return cardScale_; }
    float GetWidthRatio() const { return widthRatio_; }
    float GetHeightRatio() const { return heightRatio_; }

    // 0.9 for a design height of 640, else 1.0: the one rule, shared with the level tools.
    static float CardScaleForDesignHeight(float height);

    // The values for a given design size, without the director.
    CGameConfig(float designWidth, float designHeight);

private:
    friend class Singleton<CGameConfig>;
    CGameConfig();

    float cardScale_ = 1.0f;
    float widthRatio_ = 1.0f;
    float heightRatio_ = 1.0f;
};
