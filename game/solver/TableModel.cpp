/*
 * Boils a level's card list down to the values and 64-bit masks the solver searches on. Geometry
 * comes first: each pair of cards goes through placeCard and cardCovers at the given design size,
 * which settles who lies on whom. buildTableModel then sorts the cards into obstacle masks and
 * last derives which of them can never turn. Each pass reads what the one before it finished, so
 * their order matters.
 */
#include "solver/TableModel.h"

#include "data/CCardInfoManager.h"
#include "data/CGameConfig.h"
#include "data/CLevel.h"
#include "data/CardGeometry.h"
#include "data/CardType.h"
#include "effects/XpMath.h"

namespace solver {

CardPlacement placeCard(int levelX, int levelY, DesignSize size) {
    const float s = CGameConfig::CardScaleForDesignHeight(size.height);
    const CardGeometry::Point p =
        CardGeometry::placeCard(levelX, levelY, size.width, size.height, s);
    return {p.x, p.y};
}

bool cardCovers(int newX, int newY, int newR, int oldX, int oldY, int oldR, DesignSize size) {
    const float s = CGameConfig::CardScaleForDesignHeight(size.height);
    const CardPlacement a = placeCard(newX, newY, size);
    const CardPlacement b = placeCard(oldX, oldY, size);
    const CardGeometry::Box cover = CardGeometry::coverBox(s);
    return XpMath::RectCollision(a.x, a.y, b.x, b.y, newR, oldR, cover.width, cover.height,
                                 cover.reach);
}

int valueOfCardId(int id) {
    if (IsStandardCardId(id)) {
        return CCardInfoManager::SortedCard(id).value;
    }
    return 1; // the hammer and sword number 1 show 1
}

TableModel buildTableModel(const CLevel& level, DesignSize size) {
    TableModel model;
    // A card's bit in the masks is its position in the list, so a 65th card would have none. Such
    // a level comes back with only tooLarge set and with no cards or deck: check the flag before
    // reading the rest.
    if (level.cards.size() > TableModel::kMaxCards) {
        model.tooLarge = true;
        return model;
    }
    const size_t n = level.cards.size();
    model.cards.resize(n);
    for (size_t j = 0; j < n; ++j) {
        const CCardInfo& info = level.cards[j];
        // Only earlier cards are tested, so a cover always has the higher position. If card 2 lies
        // on card 0, cards[0].coveredBy gets 0b100 and cards[2].covers gets 0b001.
        for (size_t i = 0; i < j; ++i) {
            const CCardInfo& old = level.cards[i];
            if (cardCovers(info.x, info.y, info.r, old.x, old.y, old.r, size)) {
                model.cards[i].coveredBy |= 1ull << j;
                model.cards[j].covers |= 1ull << i;
            }
        }
    }
    // Needs the finished coveredBy masks: they decide whether a hammer or sword counts as special.
    for (size_t i = 0; i < n; ++i) {
        const CCardInfo& info = level.cards[i];
        TableModel::Card& card = model.cards[i];
        const uint64_t bit = 1ull << i;
        card.index = info.index;
        card.value = valueOfCardId(info.id);
        card.prop = info.prop;
        // A special card nothing covers never leaves by itself: it is played like a 1.
        card.special = !IsStandardCardId(info.id) && card.coveredBy != 0;
        card.hammer = card.special && info.id == kHammerCardId;
        if (card.special) {
            model.specialMask |= bit;
            if (card.hammer) {
                model.hammerMask |= bit;
            }
            // The table counts its ice too, but it leaves without being played: the count
            // never reaches 0 and that snow never thaws.
            if (info.prop == PROP_ICE) {
                model.iceNeverClears = true;
            }
            if (info.prop == PROP_RED_ICE) {
                model.redIceNeverClears = true;
            }
            // Keeps special cards out of the obstacle masks below, so ice on one does not count in
            // iceMask.
            continue;
        }
        switch (info.prop) {
        case PROP_ICE:
            model.iceMask |= bit;
            break;
        case PROP_RED_ICE:
            model.redIceMask |= bit;
            break;
        case PROP_ROCK:
            model.rockMask |= bit;
            break;
        case PROP_SNOW:
            model.snowMask |= bit;
            break;
        case PROP_RED_SNOW:
            model.redSnowMask |= bit;
            break;
        case PROP_IVY:
            model.ivyMask |= bit;
            break;
        default:
            break;
        }
    }
    // Waits for the full masks, since the ice or hammer that matters to a card may come later in
    // the list.
    for (size_t i = 0; i < n; ++i) {
        const uint64_t bit = 1ull << i;
        const bool dealtUncovered = model.cards[i].coveredBy == 0;
        if ((model.snowMask & bit) && dealtUncovered && model.iceMask == 0) {
            model.stuckMask |= bit;
        }
        if ((model.redSnowMask & bit) && dealtUncovered && model.redIceMask == 0) {
            model.stuckMask |= bit;
        }
        if ((model.rockMask & bit) && model.hammerMask == 0) {
            model.stuckMask |= bit;
        }
        // Unlike the ice test above, this one marks covered snow as well.
        if ((model.snowMask & bit) && model.iceNeverClears) {
            model.stuckMask |= bit;
        }
        if ((model.redSnowMask & bit) && model.redIceNeverClears) {
            model.stuckMask |= bit;
        }
    }
    for (int id : level.deck) {
        model.deck.push_back(valueOfCardId(id));
    }
    return model;
}

} // namespace solver
