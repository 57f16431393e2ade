#include "app/TablePointFinder.h"

#include "menus/XpButton.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool onButton(const XpButton* button, const engine::Vec2& p) {
    return button != nullptr && button->isVisible() && button->getBoundingBox().containsPoint(p);
}

} // namespace

std::optional<engine::Vec2> TablePointFinder::cardPoint(const CMainGameLayer& table,
                                                        const CCardNode* card) {
    // The centre first, then rings outwards over the card's turned rectangle.
    const float s = table.cardScale();
    const float halfW = 87.f * s / 2.f - 1.f;
    const float halfH = 130.f * s / 2.f - 1.f;
    const double a = static_cast<int>(card->getRotation()) * 0.0174532925;
    constexpr int kSteps = 8;
    for (int ring = 0; ring <= kSteps; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                if (std::max(std::abs(i), std::abs(j)) != ring) {
                    continue;
                }
                const double u = halfW * i / kSteps;
                const double v = halfH * j / kSteps;
                const engine::Vec2 p(
                    card->getPositionX() + static_cast<float>(std::cos(a) * u + std::sin(a) * v),
                    card->getPositionY() + static_cast<float>(-std::sin(a) * u + std::cos(a) * v));
                if (table.playableCardAt(p) == card && !table.deckRect.containsPoint(p) &&
                    table.swordPlaceAt(p) < 0 && !onButton(table.pauseButton, p) &&
                    !onButton(table.endButton, p)) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<engine::Vec2> TablePointFinder::swordPoint(const CMainGameLayer& table, int place) {
    const engine::Vec2 centre = table.swordPlacePosition(place);
    for (float dx = -38.f; dx <= 38.f; dx += 2.f) {
        for (float dy : {0.f, 20.f, -20.f}) {
            const engine::Vec2 p(centre.x + dx, centre.y + dy);
            if (table.swordPlaceAt(p) == place) {
                return p;
            }
        }
    }
    return std::nullopt;
}

engine::Vec2 TablePointFinder::deckPoint(const CMainGameLayer& table) {
    return engine::Vec2(table.deckRect.getMidX(), table.deckRect.getMidY());
}
