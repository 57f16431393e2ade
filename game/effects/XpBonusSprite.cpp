/*
 * Draws a bonus value as a tilted label on a plate and keeps the number and its text in step.
 * init() lays the plate and makes the first label through SetBonus(), which swaps in a new label;
 * AddBonus() rewrites the existing one and puffs smoke beside it.
 */
#include "effects/XpBonusSprite.h"

#include "data/LanguageCfg.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {
// Rounds for display only: 1.28 reads "1.3" while bonus_ keeps its full value. Text beyond 31
// characters would be cut off.
std::string oneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}
} // namespace

bool XpBonusSprite::init() {
    if (!Node::init()) {
        return false;
    }
    Sprite* plate = Sprite::create("ui/level_instruction.png");
    const Size size = plate->getContentSize();
    // A centred sprite at half its size fills the node from its origin, so the plate and the
    // content box coincide.
    plate->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(plate);
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    bonus_ = 1.0f;
    SetBonus(1.0f);
    return true;
}

Label* XpBonusSprite::GetBonusLabel(float bonus) {
    Label* label = Label::createWithTTF(oneDecimal(bonus), LanguageCfg::getFontNameFigures(), 40);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    return label;
}

void XpBonusSprite::SetBonus(float bonus) {
    bonus_ = bonus;
    // Called again, it replaces the label rather than stacking a second one.
    if (bonusLabel_ != nullptr) {
        removeChild(bonusLabel_, true);
    }
    bonusLabel_ = GetBonusLabel(bonus);
    addChild(bonusLabel_);
    bonusLabel_->setRotation(-6);
    bonusLabel_->setPosition(Vec2(150, 70));
    bonusLabel_->setString(oneDecimal(bonus_));
}

// Needs the label that init() creates. Without a parent the number still changes, but there is no
// smoke.
void XpBonusSprite::AddBonus(float delta) {
    bonus_ += delta;
    bonusLabel_->setString(oneDecimal(bonus_));
    Node* parent = getParent();
    if (parent == nullptr) {
        return;
    }
    if (ParticleSystemQuad* smoke = ParticleSystemQuad::create("effect/smoke.plist")) {
        smoke->setAutoRemoveOnFinish(true);
        // The smoke is a sibling, not a child, so its place is given in the parent's coordinates:
        // a plate at (400, 300) puffs at (250, 222).
        smoke->setPosition(Vec2(getPositionX() - 150, getPositionY() - 78));
        parent->addChild(smoke);
    }
}
