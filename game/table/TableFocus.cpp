#include "table/TableFocus.h"

#include "app/TablePointFinder.h"
#include "dialogs/BackStep.h"
#include "menus/XpButton.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/core/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"

#include <optional>

using engine::Vec2;
using engine::ui::FocusItem;

namespace {

// A touch through the same road as a finger's, under the keyboard's own id.
void tapAt(const Vec2& p) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const int id = engine::ui::FocusNavigator::kKeyboardTouchId;
    // Began and ended go out back to back with the same point and id, which makes a tap without
    // movement.
    dispatcher->dispatchTouchBegan(p.x, p.y, id);
    dispatcher->dispatchTouchEnded(p.x, p.y, id);
}

// Shared by the deck item and the D key, so both draw under the same conditions. The check for an
// empty deck also makes back() in offer valid.
bool deckReady(const CMainGameLayer* table) {
    return !table->gameOver && !table->deckCards.empty() && table->incomingCards == 0;
}

// The deck's next card and the plate with its count, in the card's space: the ring goes round
// both, so its glow never lies over the count's first figure.
engine::Rect deckBounds(const CMainGameLayer* table, const engine::Node* card) {
    engine::Rect box(Vec2::kZero, card->getContentSize());
    const engine::Node* plate = table->deckCount;
    if (plate == nullptr || !plate->isVisible()) {
        return box;
    }
    const engine::Size size = plate->getContentSize();
    for (const Vec2 corner : {Vec2(0.f, 0.f), Vec2(size.width, size.height)}) {
        const Vec2 p = card->convertToNodeSpace(plate->convertToWorldSpace(corner));
        box = box.unionWithRect(engine::Rect(p, engine::Size(0.f, 0.f)));
    }
    return box;
}

void offer(CMainGameLayer* table, std::vector<FocusItem>& out) {
    if (table->gameOver) {
        return;
    }
    for (CCardNode* card : table->tableCards) {
        if (!card->isFront || card->coverCount != 0) {
            continue;
        }
        FocusItem item;
        item.node = card;
        item.press = [table, card] {
            if (std::optional<Vec2> p = TablePointFinder::touchPoint(*table, card)) {
                tapAt(*p);
            }
        };
        out.push_back(std::move(item));
    }
    if (deckReady(table)) {
        FocusItem deck;
        deck.node = table->deckCards.back();
        deck.bounds = deckBounds(table, deck.node);
        deck.press = [table] { tapAt(TablePointFinder::deckPoint(*table)); };
        deck.hits = [table](const Vec2& p) { return table->deckRect.containsPoint(p); };
        out.push_back(std::move(deck));
    }
    for (size_t place = 0; place < table->swordRow.size(); ++place) {
        FocusItem sword;
        sword.node = table->swordRow[place];
        const int i = static_cast<int>(place);
        sword.press = [table, i] {
            if (std::optional<Vec2> p = TablePointFinder::swordPoint(*table, i)) {
                tapAt(*p);
            }
        };
        // The places overlap; the one a finger would take decides.
        sword.hits = [table, i](const Vec2& p) { return table->swordPlaceAt(p) == i; };
        out.push_back(std::move(sword));
    }
}

} // namespace

namespace table_focus {

void attach(CMainGameLayer* table) {
    engine::ui::FocusScope* scope = engine::ui::FocusScope::attachTo(table);
    if (scope == nullptr) {
        return;
    }
    scope->setItemSource([table](std::vector<FocusItem>& out) { offer(table, out); });
    // D draws; with the deck spent it does what the end button there does.
    scope->setKeyHandler([table](engine::KeyCode key) {
        if (key != engine::KeyCode::KEY_D || table->gameOver) {
            return false;
        }
        if (deckReady(table)) {
            tapAt(TablePointFinder::deckPoint(*table));
            return true;
        }
        return table->deckCards.empty() && back_step::press(table->endButton);
    });
    // Back on the table pauses it, as the menu button does (and not before it may).
    back_step::set(table, "table", [table] {
        if (!table->gameOver) {
            back_step::press(table->pauseButton);
        }
    });
}

} // namespace table_focus
