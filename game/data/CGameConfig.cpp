#include "data/CGameConfig.h"

#include <cmath>

float CGameConfig::CardScaleForDesignHeight(float height) {
    return std::fabs(height - 640.0f) < 0.0001f ? 0.9f : 1.0f;
}

CGameConfig::CGameConfig(float designWidth, float designHeight)
    : cardScale_(CardScaleForDesignHeight(designHeight)), widthRatio_(designWidth / 1024.0f),
      heightRatio_(designHeight / 768.0f) {}

// Until the director reports the design size, the game's default design size.
CGameConfig::CGameConfig() : CGameConfig(1136.0f, 640.0f) {}
