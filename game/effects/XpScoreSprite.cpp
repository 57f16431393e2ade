/*
 * Builds a score holder with a figure on it, and on request brings the figure up to the running
 * total with a puff of smoke and a shake.
 */
#include "effects/XpScoreSprite.h"

#include "data/LanguageCfg.h"
#include "effects/Shake.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

using namespace engine;

bool XpScoreSprite::init() {
    if (!Node::init()) {
        return false;
    }
    Sprite* holder = Sprite::create("ui/gold_holder.png");
    const Size size = holder->getContentSize();
    holder->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(holder);
    setContentSize(size);

    scoreLabel_ = Label::createWithTTF("0", LanguageCfg::getFontNameFigures(), 36);
    scoreLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    scoreLabel_->setPosition(Vec2(0.48f * size.width, 0.6f * size.height));
    addChild(scoreLabel_);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void XpScoreSprite::updateLabel() {
    // Points added since the last call appear together: 100 and then 50 show as 150.
    scoreLabel_->setString(std::to_string(totalScore_));
    const Size size = getContentSize();
    // If the smoke cannot be created, the figure and the shake still go ahead.
    if (ParticleSystemQuad* smoke = ParticleSystemQuad::create("effect/smoke.plist")) {
        smoke->setAutoRemoveOnFinish(true);
        smoke->setPosition(Vec2(0.5f * size.width, 0.52f * size.height));
        addChild(smoke);
    }
    // Runs on the whole node, so holder, figure and smoke shake together.
    runAction(Shake::create(0.5f, 5, 5));
}
