/*
 * Draws a chest with a gold figure over it and keeps that figure current from two sources: a
 * number the caller hands in, and the profile's total when its signal fires. Both routes store the
 * number in gold_ and then rewrite the label through setString. The signal is connected on
 * entering the stage and dropped on leaving it, so a chest off stage does not follow the profile.
 */
#include "effects/XpGoldChestSprite.h"

#include "data/CUserData.h"
#include "effects/LwBombExplosion.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

#include <new>
#include <string>

using namespace engine;

XpGoldChestSprite* XpGoldChestSprite::create(int gold) {
    return finishCreate(new (std::nothrow) XpGoldChestSprite(),
                        [gold](XpGoldChestSprite* chest) { return chest->initWithGold(gold); });
}

XpGoldChestSprite::~XpGoldChestSprite() {
    goldsChanged_.disconnect();
}

bool XpGoldChestSprite::initWithGold(int gold) {
    if (!Node::init()) {
        return false;
    }
    Sprite* chest = Sprite::create("ui/chest.png");
    const Size size = chest->getContentSize();
    chest->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(chest);
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Comes after setContentSize, because SetGold reads the content size to centre the label.
    SetGold(gold);
    return true;
}

void XpGoldChestSprite::SetGold(int gold) {
    gold_ = gold;
    goldLabel_ = Label::createWithTTF(TTFConfig("fonts/Borghs_Normal.ttf", 40), "0",
                                      TextHAlignment::LEFT, 0);
    goldLabel_->setTextColor(Color4B(255, 235, 54, 255));
    goldLabel_->enableOutline(Color4B(82, 33, 99, 255), 3);
    goldLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Over the chest's middle.
    goldLabel_->setPosition(Vec2(getContentSize().width / 2.f, 130.f));
    addChild(goldLabel_);
    setString();
}

void XpGoldChestSprite::setString() {
    goldLabel_->setString(std::to_string(gold_));
}

void XpGoldChestSprite::SetCallbackGold(int gold) {
    gold_ = gold;
    // The figure changes before the parent is looked up, so a chest with no parent still shows the
    // new number and only goes without sparks.
    setString();
    Node* parent = getParent();
    if (parent == nullptr) {
        return;
    }
    LwBombExplosion* sparks = LwBombExplosion::create();
    if (sparks == nullptr) {
        return;
    }
    // The sparks become a sibling of the chest, so they are placed in the parent's coordinates, 30
    // points above the chest's own position.
    sparks->setPosition(Vec2(getPositionX(), getPositionY() + 30));
    sparks->setTexture(TextureCache::getInstance()->addImage("effect/2.png"));
    sparks->setAutoRemoveOnFinish(true);
    parent->addChild(sparks);
}

void XpGoldChestSprite::syncGolds() {
    gold_ = Singleton<CUserData>::instance()->GetGolds();
    setString();
}

void XpGoldChestSprite::onEnter() {
    Node::onEnter();
    // Dropping an earlier connection first keeps one at most.
    goldsChanged_.disconnect();
    goldsChanged_ = Singleton<CUserData>::instance()->GoldsChanged.connect(
        *this, &XpGoldChestSprite::syncGolds);
}

void XpGoldChestSprite::onExit() {
    goldsChanged_.disconnect();
    Node::onExit();
}
