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
    m_goldsChanged.disconnect();
}

bool XpGoldChestSprite::initWithGold(int gold) {
    if (!Node::init())
        return false;
    Sprite* chest = Sprite::create("ui/chest.png");
    const Size size = chest->getContentSize();
    chest->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(chest);
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    SetGold(gold);
    return true;
}

void XpGoldChestSprite::SetGold(int gold) {
    m_gold = gold;
    m_goldLabel = Label::createWithTTF(TTFConfig("fonts/Borghs_Normal.ttf", 40), "0",
                                       TextHAlignment::LEFT, 0);
    m_goldLabel->setTextColor(Color4B(255, 235, 54, 255));
    m_goldLabel->enableOutline(Color4B(82, 33, 99, 255), 3);
    m_goldLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Over the chest's middle.
    m_goldLabel->setPosition(Vec2(getContentSize().width / 2.f, 130.f));
    addChild(m_goldLabel);
    setString();
}

void XpGoldChestSprite::setString() {
    m_goldLabel->setString(std::to_string(m_gold));
}

void XpGoldChestSprite::SetCallbackGold(int gold) {
    m_gold = gold;
    setString();
    Node* parent = getParent();
    if (parent == nullptr)
        return;
    LwBombExplosion* sparks = LwBombExplosion::create();
    if (sparks == nullptr)
        return;
    sparks->setPosition(Vec2(getPositionX(), getPositionY() + 30));
    sparks->setTexture(TextureCache::getInstance()->addImage("effect/2.png"));
    sparks->setAutoRemoveOnFinish(true);
    parent->addChild(sparks);
}

void XpGoldChestSprite::syncGolds() {
    m_gold = Singleton<CUserData>::instance()->GetGolds();
    setString();
}

void XpGoldChestSprite::onEnter() {
    Node::onEnter();
    m_goldsChanged.disconnect();
    m_goldsChanged = Singleton<CUserData>::instance()->GoldsChanged.connect(
        *this, &XpGoldChestSprite::syncGolds);
}

void XpGoldChestSprite::onExit() {
    m_goldsChanged.disconnect();
    Node::onExit();
}
