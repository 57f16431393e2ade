/*
 * Drives a live table through taps, either along a prepared list of moves or by picking whatever
 * fits. A step asks TablePointFinder where to tap and judges the outcome by the table's own state,
 * mostly after letting the driver run frames up to a time limit. Failure travels up as text, and
 * an empty string means success. The place in the line, the recorded card values and the count of
 * spent swords are kept between calls, so one player belongs to one table and one line.
 */
#include "app/TableLinePlayer.h"

#include "app/FrameDriver.h"
#include "app/TablePointFinder.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "dialogs/MainGameMoreLayer.h"
#include "menus/CShopLayer.h"
#include "menus/XpButton.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include "engine/ui/NodeSearch.h"

#include <optional>

namespace {

// Longer than any wait the table makes a player sit through (the hammer's smash, a flight).
constexpr float kPatience = 3.f;
// A found sword's flight to the row and its settling, with room to spare.
constexpr float kSwordFlight = 1.5f;
// A card that turns face up as the one above it leaves, and the flights in between.
constexpr float kSettle = 0.6f;
// Five cards for this much gold; the offer's other way is a video.
constexpr int kOfferPrice = 50;
// The rewarded video counts down before it pays.
constexpr float kVideoPatience = 12.f;

} // namespace

// Whatever is not a Draw becomes a Play. The index is copied for draws too, though step() reads it
// only for a Play.
std::vector<LineMove> lineMovesOf(const std::vector<solver::SolverMove>& line) {
    std::vector<LineMove> moves;
    moves.reserve(line.size());
    for (const solver::SolverMove& move : line) {
        moves.push_back(LineMove{
            move.kind == solver::SolverMove::Draw ? LineMove::Draw : LineMove::Play, move.index});
    }
    return moves;
}

// Picks up at next_, so after playSome(line, 10) it begins with move 10. The level may end some
// frames after the last tap, hence the wait for gameOver before the result is judged.
std::string TableLinePlayer::play(const std::vector<LineMove>& line) {
    const std::string failure = playSome(line, line.size());
    if (!failure.empty()) {
        return failure;
    }
    if (!driver_.waitFor([&] { return table_->gameOver; }, kPatience)) {
        return "the table was not cleared: " + std::to_string(table_->tableCards.size()) +
               " cards left";
    }
    return "";
}

std::string TableLinePlayer::playSome(const std::vector<LineMove>& line, size_t moves) {
    // Must happen before the first move, while the cards are still in tableCards: spendSword()
    // needs the number of a card that has since left. Later calls find the map filled and keep the
    // first record.
    if (values_.empty()) {
        for (const CCardNode* card : table_->tableCards) {
            values_[card->index] = card->value;
        }
    }
    // `moves` counts from the start of the line, not from next_: a second playSome(line, 10) plays
    // nothing. A failed step returns before ++next_, so the next call tries the same move again.
    for (; next_ < line.size() && next_ < moves && !table_->gameOver; ++next_) {
        const std::string failure = step(line[next_]);
        if (!failure.empty()) {
            return "move " + std::to_string(next_) + ": " + failure;
        }
    }
    return "";
}

std::string TableLinePlayer::step(const LineMove& move) {
    return move.kind == LineMove::Draw ? draw() : playCard(move.index);
}

std::string TableLinePlayer::draw() {
    if (!driver_.waitFor([&] { return table_->incomingCards == 0; }, kPatience)) {
        return "extra cards never arrived";
    }
    // Taken only after incoming cards have landed, because success is read from a smaller deck.
    // With 3 cards before, 5 arriving and 1 drawn, the deck would stand at 7 and the draw would go
    // unseen.
    const size_t before = table_->deckCards.size();
    if (before == 0) {
        return "draw from an empty deck";
    }
    // The deck may still be fanning out after the deal.
    if (!driver_.waitFor(
            [&] {
                // The tap is repeated at each check, since a deck that is still moving may ignore
                // it. The count is compared right after the tap, so the tapping stops as soon as a
                // card has left.
                driver_.tap(TablePointFinder::deckPoint(*table_));
                return table_->deckCards.size() < before;
            },
            kPatience)) {
        return "the deck did not deal";
    }
    return "";
}

// A card marked PROP_IVY_COPY does not count as present, even when its index matches. nullptr
// tells playCard() to look for the card in the sword row.
CCardNode* TableLinePlayer::onTable(int index) const {
    for (CCardNode* card : table_->tableCards) {
        if (card->index == index && card->prop != PROP_IVY_COPY) {
            return card;
        }
    }
    return nullptr;
}

int TableLinePlayer::rowPlaceOf(int index) const {
    for (size_t i = 0; i < table_->swordRow.size(); ++i) {
        if (table_->swordRow[i]->index == index) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string TableLinePlayer::playCard(int index) {
    CCardNode* card = onTable(index);
    if (card == nullptr) {
        return spendSword(index);
    }
    std::optional<engine::Vec2> point;
    // A sword the deal made may leave the table while we wait, when the hammer's strike lands.
    const bool ready = driver_.waitFor(
        [&] {
            // Two things end the wait: a point to tap, or the card's leaving the table. So ready
            // without a point can only mean the card has left, and the move is then paid from the
            // row.
            point = TablePointFinder::cardPoint(*table_, card);
            return point.has_value() || onTable(index) == nullptr;
        },
        kPatience);
    if (ready && !point) {
        return spendSword(index);
    }
    if (!ready) {
        // The card is still on the table here, so its value can be read. A 0 at the end of the
        // message means there was no foundation card.
        return "card " + std::to_string(index) + " (" + std::to_string(card->value) +
               ") never became playable on " +
               std::to_string(table_->foundationCard ? table_->foundationCard->value : 0);
    }
    // Read before the tap, which may change it. A PROP_IVY card counts as played once its prop has
    // become PROP_NONE, even if it is still on the table; other cards must be gone from tableCards
    // when the tap returns.
    const int prop = card->prop;
    driver_.tap(*point);
    const bool played = prop == PROP_IVY ? card->prop == PROP_NONE : onTable(index) == nullptr;
    return played ? "" : "card " + std::to_string(index) + " was not played";
}

// Goes by value where rowPlaceOf() goes by index, and takes the first match from the front of the
// row.
int TableLinePlayer::rowPlaceOfNumber(int number) const {
    for (size_t i = 0; i < table_->swordRow.size(); ++i) {
        if (table_->swordRow[i]->value == number) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string TableLinePlayer::spendSword(int index) {
    // A found sword whose number the row holds already fades away on arrival; the row's own
    // sword of that number does the same job.
    const auto known = values_.find(index);
    // Say card 14 was recorded with a 7 and the row already holds a 7 from card 3. Index 14 never
    // turns up in the row, so after kSwordFlight the search by number finds card 3's place
    // instead.
    const int number = known != values_.end() ? known->second : 0;
    int place = -1;
    if (!driver_.waitFor(
            [&] {
                place = rowPlaceOf(index);
                return place >= 0;
            },
            kSwordFlight)) {
        place = rowPlaceOfNumber(number);
    }
    if (place < 0) {
        return "card " + std::to_string(index) + " is neither on the table nor in the row";
    }
    // The pointer is kept because the place in the row says nothing once the sword has left it.
    // Success is this very card lying on the foundation, not just one of the same number.
    CCardNode* sword = table_->swordRow[static_cast<size_t>(place)];
    const auto point = TablePointFinder::swordPoint(*table_, place);
    if (!point) {
        return "no point selects sword " + std::to_string(sword->value);
    }
    driver_.tap(*point);
    if (!driver_.waitFor([&] { return table_->foundationCard == sword; }, kPatience)) {
        return "sword " + std::to_string(sword->value) + " never reached the foundation";
    }
    ++swordsSpent_;
    return "";
}

// Each pass makes one kind of move and starts over, so the cheaper choices are tried again before
// a dearer one: table card, sword, draw, offer.
std::string TableLinePlayer::playWithoutPlan(int purchases) {
    for (int bought = 0; !table_->gameOver;) {
        driver_.waitFor([&] { return table_->incomingCards == 0; }, kPatience);
        if (playAnyFittingCard()) {
            continue;
        }
        // Cards still turning face up may fit once they have.
        driver_.waitFor([&] { return table_->gameOver; }, kSettle);
        // The second look at the cards comes after the kSettle wait, so a card that has just
        // turned face up is played before a sword is spent.
        if (table_->gameOver || playAnyFittingCard() || spendAnyFittingSword()) {
            continue;
        }
        if (!table_->deckCards.empty()) {
            const std::string failure = draw();
            if (!failure.empty()) {
                return failure;
            }
            continue;
        }
        // With purchases at 2, bought is 0 and then 1 at the first two empty decks, and both buy;
        // at the third it is 2 and the play gives up. With 0 it gives up at the first.
        if (bought++ == purchases) {
            return "no win after " + std::to_string(purchases) + " offers of five more cards";
        }
        const std::string failure = buyMoreCards();
        if (!failure.empty()) {
            return failure;
        }
    }
    return "";
}

bool TableLinePlayer::playAnyFittingCard() {
    for (CCardNode* card : table_->tableCards) {
        const auto point = TablePointFinder::cardPoint(*table_, card);
        if (!point) {
            continue;
        }
        const int prop = card->prop;
        const int index = card->index;
        // The tap can change tableCards, the list this loop is walking, so a tap that worked leads
        // straight to a return. Index and prop are copied beforehand to compare with afterwards.
        driver_.tap(*point);
        // A snow or rock cover that cannot break yet leaves the card where it was.
        if (onTable(index) != card || card->prop != prop) {
            driver_.waitFor([&] { return table_->gameOver; }, kSettle);
            return true;
        }
    }
    return false;
}

bool TableLinePlayer::spendAnyFittingSword() {
    const CCardNode* top = table_->foundationCard;
    // With no foundation card there is nothing to fit, and the loop does not run. A fitting sword
    // that has no point, or does not arrive in time, passes the turn to the next place.
    for (size_t place = 0; top != nullptr && place < table_->swordRow.size(); ++place) {
        CCardNode* sword = table_->swordRow[place];
        if (!CMainGameLayer::isAdjacent(sword, top)) {
            continue;
        }
        if (const auto point = TablePointFinder::swordPoint(*table_, static_cast<int>(place))) {
            driver_.tap(*point);
            if (driver_.waitFor([&] { return table_->foundationCard == sword; }, kPatience)) {
                ++swordsSpent_;
                return true;
            }
        }
    }
    return false;
}

std::string TableLinePlayer::buyMoreCards() {
    // The end button takes the deck's place once the last card is turned.
    if (!driver_.waitFor([&] { return FrameDriver::isShown(table_->endButton); }, kPatience)) {
        return "the deck ran out but no end button showed";
    }
    driver_.tapNode(table_->endButton);
    MainGameMoreLayer* offer = nullptr;
    engine::Node* yes = nullptr;
    engine::Node* video = nullptr;
    if (!driver_.waitFor(
            [&] {
                // Looked up afresh at each check, as the offer may appear some frames after the
                // tap. Only btn_yes is waited for, so video may still be null afterwards.
                offer = driver_.find<MainGameMoreLayer>();
                yes = offer ? engine::ui::findChildByName(offer, "btn_yes") : nullptr;
                video = offer ? engine::ui::findChildByName(offer, "btn_video") : nullptr;
                return yes != nullptr;
            },
            kPatience)) {
        return "the offer of more cards never showed";
    }
    // Decided before anything is tapped: 50 gold pays, 49 sends the player to the video or the
    // shop. The same answer later sets how long to wait for the cards.
    const bool paid = Singleton<CUserData>::instance()->GetGolds() >= kOfferPrice;
    // Waits for the offer's own actions to end, so that its buttons are tapped where they come to
    // rest.
    driver_.waitFor([&] { return offer->getNumberOfRunningActions() == 0; }, kPatience);
    if (!paid && (video == nullptr || !FrameDriver::isShown(video))) {
        // Without an ad network there is no video; this edition's store gives the gold.
        const std::string failure = buyGoldInTheShop(yes);
        if (!failure.empty()) {
            return failure;
        }
        if (Singleton<CUserData>::instance()->GetGolds() < kOfferPrice) {
            return "the shop gave no gold";
        }
        // Starts over from the end button. The check above has shown enough gold, so the second
        // pass takes the paid way and does not come back here.
        return buyMoreCards();
    }
    driver_.tapNode(paid ? yes : video);
    // Cards on their way are the proof that the offer was honoured. The video gets 12 in place of
    // 3, because its countdown runs first.
    if (!driver_.waitFor([&] { return table_->incomingCards > 0; },
                         paid ? kPatience : kVideoPatience)) {
        return "the offer brought no cards";
    }
    // The video's panel stays up, taking every touch, until it is closed.
    driver_.closeAd();
    return "";
}

std::string TableLinePlayer::buyGoldInTheShop(engine::Node* yes) {
    driver_.tapNode(yes);
    CShopLayer* shop = nullptr;
    engine::Node* package = nullptr;
    if (!driver_.waitFor(
            [&] {
                // A shop can be found before its buttons exist, so isBuilt() is asked before the
                // package is looked up.
                shop = driver_.find<CShopLayer>();
                package = shop != nullptr && shop->isBuilt()
                              ? engine::ui::findChildByName(shop, "package1")
                              : nullptr;
                return package != nullptr;
            },
            kPatience)) {
        return "yes with too little gold opened no shop";
    }
    // Noted before the purchase, so that any rise counts as success, whatever the package holds.
    const int before = Singleton<CUserData>::instance()->GetGolds();
    driver_.tapNode(package);
    engine::Node* confirm = nullptr;
    if (!driver_.waitFor([&] { return (confirm = driver_.findByName("store_confirm")); },
                         kPatience)) {
        return "the store asked nothing";
    }
    // The store's panel pops in; its button is tapped where it comes to rest.
    driver_.waitFor(
        [&] {
            // An action on any ancestor moves the button along with it, so the whole chain up to
            // the root has to be still, not just the button.
            for (const engine::Node* n = confirm; n != nullptr; n = n->getParent()) {
                if (n->getNumberOfRunningActions() != 0) {
                    return false;
                }
            }
            return true;
        },
        kPatience);
    driver_.tapNode(confirm);
    if (!driver_.waitFor([&] { return Singleton<CUserData>::instance()->GetGolds() > before; },
                         kPatience)) {
        return "the store's purchase brought no gold";
    }
    engine::Node* back = engine::ui::findChildByName(shop, "shop_back");
    if (back == nullptr) {
        return "the shop has no way back";
    }
    // The back button is tapped only after the store's panel is gone or the wait has run out; the
    // check on the shop below then tells whether the tap got through.
    driver_.waitFor([&] { return driver_.findByName("store_panel") == nullptr; }, kPatience);
    driver_.tapNode(back);
    if (!driver_.waitFor([&] { return driver_.find<CShopLayer>() == nullptr; }, kPatience)) {
        return "the shop did not close";
    }
    return "";
}
