#include "app/TableLinePlayer.h"

#include "app/FrameDriver.h"
#include "app/TablePointFinder.h"
#include "table/CCardNode.h"
#include "table/CMainGameLayer.h"

#include <optional>

namespace {

// Longer than any wait the table makes a player sit through (the hammer's smash, a flight).
constexpr float kPatience = 3.f;
// A found sword's flight to the row and its settling, with room to spare.
constexpr float kSwordFlight = 1.5f;

} // namespace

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
    if (values_.empty()) {
        for (const CCardNode* card : table_->tableCards) {
            values_[card->index] = card->value;
        }
    }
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
    const size_t before = table_->deckCards.size();
    if (before == 0) {
        return "draw from an empty deck";
    }
    // The deck may still be fanning out after the deal.
    if (!driver_.waitFor(
            [&] {
                driver_.tap(TablePointFinder::deckPoint(*table_));
                return table_->deckCards.size() < before;
            },
            kPatience)) {
        return "the deck did not deal";
    }
    return "";
}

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
            point = TablePointFinder::cardPoint(*table_, card);
            return point.has_value() || onTable(index) == nullptr;
        },
        kPatience);
    if (ready && !point) {
        return spendSword(index);
    }
    if (!ready) {
        return "card " + std::to_string(index) + " (" + std::to_string(card->value) +
               ") never became playable on " +
               std::to_string(table_->foundationCard ? table_->foundationCard->value : 0);
    }
    const int prop = card->prop;
    driver_.tap(*point);
    const bool played = prop == PROP_IVY ? card->prop == PROP_NONE : onTable(index) == nullptr;
    return played ? "" : "card " + std::to_string(index) + " was not played";
}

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
