/*
 * Lays out a combo caption from left to right: picture, times sign, number. The picture's width
 * sets where the other two go.
 */
#include "effects/XpComboNumber.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <new>
#include <string>

using namespace engine;

XpComboNumber* XpComboNumber::create(int n) {
    return finishCreate(new (std::nothrow) XpComboNumber(),
                        [n](XpComboNumber* caption) { return caption->initWithNumber(n); });
}

bool XpComboNumber::initWithNumber(int n) {
    if (!Node::init()) {
        return false;
    }
    Sprite* combo = Sprite::create("effect/combo.png");
    const float w = combo->getContentSize().width;
    combo->setAnchorPoint(Vec2(0, 0.5f));
    combo->setPosition(Vec2::kZero);
    addChild(combo);

    Sprite* times = Sprite::create("effect/combo-x.png");
    times->setPosition(Vec2(w + 20, 0));
    addChild(times);

    const std::string digits = std::to_string(n);
    Label* number = Label::createWithBMFont("fonts/combo-num.fnt", digits, TextHAlignment::LEFT);
    // Anchored at its left edge, the number grows to the right and further digits don't push it
    // into the times sign.
    number->setAnchorPoint(Vec2::kZero);
    number->setPosition(Vec2(w + 40, 0));
    addChild(number);

    // The width is an estimate of 70 per character, not a measurement: "12" beside a picture 200
    // wide gives 340. The centre anchor below works from this box.
    setContentSize(Size(static_cast<float>(digits.size()) * kDigitWidth + w, kHeight));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}
