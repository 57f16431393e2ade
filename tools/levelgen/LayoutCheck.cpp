/*
 * Judges card places by geometry alone, with no state kept between calls. layoutIsSound tests
 * single slots first and then pairs, and stops at the first failure. Both tests run over every
 * design size, because card scale and placement depend on the screen.
 */
#include "LayoutCheck.h"

#include "Solver.h"
#include "data/CGameConfig.h"
#include "data/CardGeometry.h"
#include "effects/XpMath.h"

#include <cmath>

namespace levelgen {

namespace {
constexpr double kDegreesToRadians = 0.017453292519943295;
} // namespace

bool slotOnScreen(const Slot& slot, DesignSize size) {
    const float s = CGameConfig::CardScaleForDesignHeight(size.height);
    const CardPlacement p = placeCard(slot.x, slot.y, size);
    // The upright box around the turned card has half-sizes ex and ey: at r = 0 they are hw and
    // hh, at r = 90 they swap, and angles between mix the two.
    const double a = slot.r * kDegreesToRadians;
    const double hw = CardGeometry::kFaceWidth / 2.0 * s, hh = CardGeometry::kFaceHeight / 2.0 * s;
    const double ex = std::fabs(std::cos(a)) * hw + std::fabs(std::sin(a)) * hh;
    const double ey = std::fabs(std::sin(a)) * hw + std::fabs(std::cos(a)) * hh;
    return p.x - ex >= 0 && p.x + ex <= size.width && p.y - ey >= kBottomReserve &&
           p.y + ey <= size.height - kTopReserve;
}

bool pairIsClear(const Slot& newer, const Slot& older) {
    const bool base =
        cardCovers(newer.x, newer.y, newer.r, older.x, older.y, older.r, kDesignSizes[0]);
    for (DesignSize size : kDesignSizes) {
        if (cardCovers(newer.x, newer.y, newer.r, older.x, older.y, older.r, size) != base) {
            return false;
        }
    }
    const float dx = static_cast<float>(newer.x - older.x);
    const float dy = static_cast<float>(older.y - newer.y);
    // Stretches the offset around a fixed point at two card scales: with dx = 100, s = 0.9 and fx
    // = 0.95 the newer card is tested 85.5 to the side.
    for (float s : {1.0f, 0.9f}) {
        const CardGeometry::Box cover = CardGeometry::coverBox(s);
        for (float fx : {0.95f, 1.05f}) {
            for (float fy : {0.95f, 1.05f}) {
                if (XpMath::RectCollision(500 + dx * s * fx, 300 + dy * s * fy, 500, 300, newer.r,
                                          older.r, cover.width, cover.height,
                                          cover.reach) != base) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool layoutIsSound(const std::vector<Slot>& slots) {
    for (const Slot& slot : slots) {
        for (DesignSize size : kDesignSizes) {
            if (!slotOnScreen(slot, size)) {
                return false;
            }
        }
    }
    for (size_t j = 0; j < slots.size(); ++j) {
        // Later slots lie on top, so j is the newer card of each pair.
        for (size_t i = 0; i < j; ++i) {
            if (!pairIsClear(slots[j], slots[i])) {
                return false;
            }
        }
    }
    return true;
}

} // namespace levelgen
