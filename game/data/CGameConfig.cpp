/*
 * Derives the scale and ratios from the design size: 960 x 640 gives a card scale of 0.9 and
 * ratios of 0.9375 and about 0.833.
 */
#include "data/CGameConfig.h"

#include "engine/core/Director.h"

#include <cmath>

float CGameConfig::CardScaleForDesignHeight(float height) {
    return std::fabs(height - 640.0f) < 0.0001f ? 0.9f : 1.0f;
}

CGameConfig::CGameConfig(float designWidth, float designHeight)
    : cardScale_(CardScaleForDesignHeight(designHeight)), widthRatio_(designWidth / 1024.0f),
      heightRatio_(designHeight / 768.0f) {}

CGameConfig::CGameConfig()
    : CGameConfig(engine::Director::getInstance()->getWinSize().width,
                  engine::Director::getInstance()->getWinSize().height) {}
