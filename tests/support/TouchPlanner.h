/*
 * Forwards each request for a touch point to TablePointFinder. Card and sword lookups return an
 * optional, which a caller must check before tapping; the deck lookup returns a plain point with
 * no empty case.
 */
#pragma once

#include "app/TablePointFinder.h"
#include "menus/XpButton.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

// Tests find their touch points the same way autoplay does.
class TouchPlanner {
public:
    static std::optional<engine::Vec2> pointFor(const CMainGameLayer& layer,
                                                const CCardNode* card) {
        return TablePointFinder::cardPoint(layer, card);
    }
    static std::optional<engine::Vec2> swordPoint(const CMainGameLayer& layer, int place) {
        return TablePointFinder::swordPoint(layer, place);
    }
    static engine::Vec2 deckPoint(const CMainGameLayer& layer) {
        return TablePointFinder::deckPoint(layer);
    }
};
