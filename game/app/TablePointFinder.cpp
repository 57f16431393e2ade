/*
 * Finds where a finger must land to reach a given card, sword or the deck. Apart from the deck's
 * centre, candidates are tried one by one against the table's own hit tests, so overlap and cover
 * are judged by the same rules as a real touch. An empty result means that no candidate would do.
 * Cards move, so a point holds only for the table as it stands and should be asked for again after
 * a frame.
 */
#include "app/TablePointFinder.h"

#include "data/CardGeometry.h"
#include "menus/XpButton.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A missing or hidden button blocks nothing.
bool onButton(const XpButton* button, const engine::Vec2& p) {
    return button != nullptr && button->isVisible() && button->getBoundingBox().containsPoint(p);
}

// The first point on the card (the centre, then rings outwards over its turned rectangle) that
// `wanted` accepts and that lies clear of the deck area, the sword places and the buttons.
template <class Accept>
std::optional<engine::Vec2> pointOnCard(const CMainGameLayer& table, const CCardNode* card,
                                        Accept wanted) {
    const CardGeometry::Box touch = CardGeometry::touchBox(table.cardScale());
    // One point is taken off each side so that no candidate sits right on the edge.
    const float halfW = touch.width / 2.f - 1.f;
    const float halfH = touch.height / 2.f - 1.f;
    // The rotation is cut to whole degrees, as in the InRect() test of touchPoint(), then turned
    // into radians.
    const double a = static_cast<int>(card->getRotation()) * 0.0174532925;
    constexpr int kSteps = 8;
    for (int ring = 0; ring <= kSteps; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                // Only the border of each square ring is new, as earlier rings covered the inside:
                // ring 2 tries 16 of its 25 places, and all rings together try 17 by 17.
                if (std::max(std::abs(i), std::abs(j)) != ring) {
                    continue;
                }
                const double u = halfW * i / kSteps;
                const double v = halfH * j / kSteps;
                // Positive angles turn clockwise: at 90 degrees an offset of (20, 0) becomes (0,
                // -20), so the card's right side points down.
                const engine::Vec2 p(
                    card->getPositionX() + static_cast<float>(std::cos(a) * u + std::sin(a) * v),
                    card->getPositionY() + static_cast<float>(-std::sin(a) * u + std::cos(a) * v));
                if (wanted(p) && !table.deckRect.containsPoint(p) && table.swordPlaceAt(p) < 0 &&
                    !onButton(table.pauseButton, p) && !onButton(table.endButton, p)) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<engine::Vec2> TablePointFinder::cardPoint(const CMainGameLayer& table,
                                                        const CCardNode* card) {
    return pointOnCard(table, card,
                       [&](const engine::Vec2& p) { return table.playableCardAt(p) == card; });
}

std::optional<engine::Vec2> TablePointFinder::touchPoint(const CMainGameLayer& table,
                                                         const CCardNode* card) {
    // A card that fits must be hit as a playable one. For any other, the point must lie on the
    // card where no playable card would answer, or the tap would play that one instead.
    if (CMainGameLayer::isAdjacent(card, table.foundationCard)) {
        return cardPoint(table, card);
    }
    const CardGeometry::Box touch = CardGeometry::touchBox(table.cardScale());
    return pointOnCard(table, card, [&](const engine::Vec2& p) {
        return table.playableCardAt(p) == nullptr &&
               CMainGameLayer::InRect(card->getPosition(), static_cast<int>(card->getRotation()), p,
                                      touch.width, touch.height, touch.reach);
    });
}

std::optional<engine::Vec2> TablePointFinder::swordPoint(const CMainGameLayer& table, int place) {
    const engine::Vec2 centre = table.swordPlacePosition(place);
    // Columns run from left to right, each tried at the centre's height, then 20 above and 20
    // below: for a centre of (400, 90) that is (362, 90), (362, 110), (362, 70), then (364, 90).
    // The first one that selects exactly this place wins, so it need not be near the middle.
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

// No hit test is made here; whoever taps it must see from the deck whether a card was drawn.
engine::Vec2 TablePointFinder::deckPoint(const CMainGameLayer& table) {
    return engine::Vec2(table.deckRect.getMidX(), table.deckRect.getMidY());
}
