#pragma once

#include "data/CardType.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// One card on the play screen: a face and a back picture, one of them shown, a 3-D flip
// between them, the card's identity, its state on the table and an optional pulsing hint.
// The table reads and writes the state fields directly.
class CCardNode : public engine::Node {
public:
    // The flips run under this tag, so the table can tell a card that is still turning.
    static constexpr int kTurnActionTag = 0x7C4D;

    static CCardNode* create(CardType type, int value);
    // The face picture of a card; empty for kinds that have none.
    static std::string GetCardFileName(CardType type, int value);

    ~CCardNode() override;

    void SetFront(bool front);
    void SetIndex(int index) { this->index = index; }
    // Becomes another card in place: only the face changes; the caller sets the side.
    void SetCardNode(CardType type, int value);
    void ClearPropSprite();

    void TurnOver(float duration);
    void TurnFlyAway(float duration, float angle);
    void TurnOverProgressCallback();
    bool IsTurning() const { return getActionByTag(kTurnActionTag) != nullptr; }

    void ShowHint();
    void HideHint();

    CardType type;
    int32_t value;
    int32_t coverCount = 0;
    bool isFront = true;
    int32_t prop = 0;
    engine::Sprite* frontSprite = nullptr;
    engine::Sprite* backSprite = nullptr;
    engine::Sprite* propSprite = nullptr;
    engine::Sprite* hintSprite = nullptr;
    engine::Sprite* hintFlashSprite = nullptr;
    int32_t index = 0;
    std::vector<int32_t> coveredIndices;

    static constexpr const char* kBackFile = "cards/revers-1.png";
    static constexpr const char* kHintFile = "cards/magic-outline-2.png";

private:
    CCardNode(CardType type, int value);
    bool initCard();
    engine::Sprite* makeFaceSprite() const;
    engine::Sprite* makeHintSprite() const;
    engine::Vec2 centre() const;
};
