#pragma once

#include "engine/base/Types.h"

#include <optional>

class CCardNode;
class CMainGameLayer;

// Where a finger must lift to play one table card, by the table's own hit rule: the first
// playable card in list order that contains the point and fits the foundation wins. The point
// keeps clear of the deck area, the sword places and the two buttons, which take a touch first.
class TablePointFinder {
public:
    static std::optional<engine::Vec2> cardPoint(const CMainGameLayer& table,
                                                 const CCardNode* card);
    // Where a finger touches this uncovered card and nothing else: it plays the card when the
    // card fits, and plays nothing (the card only hops) when it does not.
    static std::optional<engine::Vec2> touchPoint(const CMainGameLayer& table,
                                                  const CCardNode* card);
    // A point on sword place `place` that no higher place claims (places overlap and are
    // searched from the last one down).
    static std::optional<engine::Vec2> swordPoint(const CMainGameLayer& table, int place);
    static engine::Vec2 deckPoint(const CMainGameLayer& table);
};
