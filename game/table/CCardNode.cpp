/*
 * Holds a card's face and back as two child sprites and shows one at a time. create picks the face
 * picture from the type and value, centres both sprites and starts face up. The flips turn the
 * card edge-on, swap the visible sprite in TurnOverProgressCallback and turn it flat again,
 * keeping isFront in step. Hints are extra outline sprites that exist between ShowHint and
 * HideHint.
 */
#include "table/CCardNode.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

#include <new>

using namespace engine;

namespace {
constexpr float kHintPulse = 0.5f;
}

CCardNode* CCardNode::create(CardType type, int value) {
    return finishCreate(new (std::nothrow) CCardNode(type, value),
                        [](CCardNode* card) { return card->initCard(); });
}

CCardNode::CCardNode(CardType type, int value) : type(type), value(value) {}

CCardNode::~CCardNode() = default;

std::string CCardNode::GetCardFileName(CardType type, int value) {
    const int kind = static_cast<int>(type);
    if (kind >= CARD_TYPE_SUIT_0 && kind <= CARD_TYPE_SUIT_3) {
        // Picture numbers run on from suit to suit, each kind adding kRanksPerSuit to the value.
        // Values up to 9 in CARD_TYPE_SUIT_0 get a leading zero, so a 7 there is padded while a 10
        // is not.
        const int n = value + kRanksPerSuit * kind;
        const std::string pad = (kind == CARD_TYPE_SUIT_0 && value <= 9) ? "0" : "";
        return "cards/allCards_" + pad + std::to_string(n) + ".png";
    }
    if (kind == CARD_TYPE_HAMMER) {
        return "cards/card-klucz.png";
    }
    if (kind == CARD_TYPE_SWORD) {
        return "cards/sword-" + std::to_string(value) + ".png";
    }
    return "";
}

Sprite* CCardNode::makeFaceSprite() const {
    const std::string file = GetCardFileName(type, value);
    // A kind without a picture gets an empty face rather than a "missing file" line.
    return file.empty() ? Sprite::create() : Sprite::create(file);
}

bool CCardNode::initCard() {
    if (!Node::init()) {
        return false;
    }
    frontSprite = makeFaceSprite();
    backSprite = Sprite::create(kBackFile);
    if (frontSprite == nullptr || backSprite == nullptr) {
        return false;
    }
    const Size faceSize = frontSprite->getContentSize();
    const Vec2 mid(faceSize.width / 2, faceSize.height / 2);
    frontSprite->setPosition(mid);
    backSprite->setPosition(mid);
    addChild(frontSprite);
    addChild(backSprite);
    setContentSize(faceSize);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    SetFront(true);
    return true;
}

Vec2 CCardNode::centre() const {
    return Vec2(getContentSize().width / 2, getContentSize().height / 2);
}

void CCardNode::SetFront(bool front) {
    isFront = front;
    frontSprite->setVisible(front);
    backSprite->setVisible(!front);
}

// The old face is removed and a new one takes its place under the current isFront, so a face-down
// card stays face down. The content size still comes from the first face, and centre() places the
// new one by it.
void CCardNode::SetCardNode(CardType newType, int newValue) {
    if (frontSprite != nullptr) {
        removeChild(frontSprite, true);
    }
    type = newType;
    value = newValue;
    frontSprite = makeFaceSprite();
    frontSprite->setPosition(centre());
    frontSprite->setVisible(isFront);
    addChild(frontSprite);
}

void CCardNode::ClearPropSprite() {
    if (propSprite == nullptr) {
        return;
    }
    removeChild(propSprite, true);
    propSprite = nullptr;
}

// With a duration of 0.4 the card turns to y -90 in 0.2 seconds, is swapped and set to y 90 while
// edge-on, then turns to 0 in another 0.2. The z angle is kept throughout.
void CCardNode::TurnOver(float duration) {
    const Vec3 r = getRotation3D();
    Action* flip = Sequence::create(RotateTo::create(duration / 2, Vec3(0, -90, r.z)),
                                    CallFunc::create([this] { TurnOverProgressCallback(); }),
                                    RotateTo::create(duration / 2, Vec3(0, 0, r.z)));
    flip->setTag(kTurnActionTag);
    runAction(flip);
}

// Relative turns let the flip run beside a spin: from y 0 it goes to -90, jumps to 90 and comes
// back to 0, while z gains the full angle, half in each step.
void CCardNode::TurnFlyAway(float duration, float angle) {
    Action* flip = Sequence::create(RotateBy::create(duration / 2, Vec3(0, -90, angle / 2)),
                                    CallFunc::create([this] { TurnOverProgressCallback(); }),
                                    RotateBy::create(duration / 2, Vec3(0, -90, angle / 2)));
    flip->setTag(kTurnActionTag);
    runAction(flip);
}

void CCardNode::TurnOverProgressCallback() {
    const bool faceShown = frontSprite->isVisible();
    frontSprite->setVisible(!faceShown);
    backSprite->setVisible(faceShown);
    const Vec3 r = getRotation3D();
    // The second half turns in from the other edge back to flat.
    setRotation3D(Vec3(r.x, 90, r.z));
    isFront = !isFront;
}

Sprite* CCardNode::makeHintSprite() const {
    Sprite* outline = Sprite::create(kHintFile);
    // Starts invisible so that the first FadeIn has something to raise.
    outline->setOpacity(0);
    outline->setPosition(centre());
    return outline;
}

void CCardNode::ShowHint() {
    // A hint already running is left alone, so repeated calls do not stack outlines.
    if (hintSprite != nullptr) {
        return;
    }
    hintSprite = makeHintSprite();
    hintSprite->runAction(RepeatForever::create(
        Sequence::create(FadeIn::create(kHintPulse), FadeOut::create(kHintPulse))));
    addChild(hintSprite);
    // A second outline pulses once with the first, so the hint starts brighter.
    if (hintFlashSprite == nullptr) {
        hintFlashSprite = makeHintSprite();
        hintFlashSprite->runAction(
            Sequence::create(FadeIn::create(kHintPulse), FadeOut::create(kHintPulse)));
        addChild(hintFlashSprite);
    }
}

// Also removes the flash outline, which stays as an invisible child after its one pulse. Clearing
// both pointers lets ShowHint build them afresh.
void CCardNode::HideHint() {
    if (hintSprite != nullptr) {
        removeChild(hintSprite, true);
        hintSprite = nullptr;
    }
    if (hintFlashSprite != nullptr) {
        removeChild(hintFlashSprite, true);
        hintFlashSprite = nullptr;
    }
}
