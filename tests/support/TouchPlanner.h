#pragma once

#include "menus/XpButton.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/base/Types.h"

#include <cmath>
#include <optional>
#include <vector>

// Where a finger must lift to play one table card, by the table's own hit rule: the first
// playable card in list order that contains the point and fits the foundation wins. The point
// also keeps clear of the deck area, the sword places and the two buttons, which would take the
// touch first.
class TouchPlanner {
public:
    // Points inside `card`'s turned rectangle, the centre first and then rings outwards.
    static std::vector<engine::Vec2> candidates(const CMainGameLayer& layer,
                                                const CCardNode* card) {
        const float s = layer.cardScale();
        const float halfW = 87.f * s / 2.f - 1.f;
        const float halfH = 130.f * s / 2.f - 1.f;
        const double a = static_cast<int>(card->getRotation()) * 0.0174532925;
        std::vector<engine::Vec2> points;
        const int steps = 8;
        for (int ring = 0; ring <= steps; ++ring) {
            for (int i = -ring; i <= ring; ++i) {
                for (int j = -ring; j <= ring; ++j) {
                    if (std::max(std::abs(i), std::abs(j)) != ring) {
                        continue;
                    }
                    const double u = halfW * i / steps;
                    const double v = halfH * j / steps;
                    const double dx = std::cos(a) * u + std::sin(a) * v;
                    const double dy = -std::sin(a) * u + std::cos(a) * v;
                    points.emplace_back(card->getPositionX() + static_cast<float>(dx),
                                        card->getPositionY() + static_cast<float>(dy));
                }
            }
        }
        return points;
    }

    static bool onButton(const XpButton* button, const engine::Vec2& p) {
        return button != nullptr && button->isVisible() &&
               button->getBoundingBox().containsPoint(p);
    }

    static std::optional<engine::Vec2> pointFor(const CMainGameLayer& layer,
                                                const CCardNode* card) {
        for (const engine::Vec2& p : candidates(layer, card)) {
            if (layer.playableCardAt(p) == card && !layer.deckRect.containsPoint(p) &&
                layer.swordPlaceAt(p) < 0 && !onButton(layer.pauseButton, p) &&
                !onButton(layer.endButton, p)) {
                return p;
            }
        }
        return std::nullopt;
    }

    // A point on sword place `place` that no higher place claims (places are searched from the
    // last one down and overlap their neighbours).
    static std::optional<engine::Vec2> swordPoint(const CMainGameLayer& layer, int place) {
        const engine::Vec2 centre = layer.swordPlacePosition(place);
        for (float dx = -38.f; dx <= 38.f; dx += 2.f) {
            for (float dy : {0.f, 20.f, -20.f}) {
                const engine::Vec2 p(centre.x + dx, centre.y + dy);
                if (layer.swordPlaceAt(p) == place) {
                    return p;
                }
            }
        }
        return std::nullopt;
    }

    // The deck area away from the end button.
    static engine::Vec2 deckPoint(const CMainGameLayer& layer) {
        return engine::Vec2(layer.deckRect.getMidX(), layer.deckRect.getMidY());
    }
};
