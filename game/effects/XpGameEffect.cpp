/*
 * Launches the table's one-shot effects: flying gold, score sparks and bats, and rising combo
 * captions, plus a helper for outlined text. Each flight creates a node, gives it a sequence of
 * actions and adds it to the caller's parent; the node then removes itself. Where a callback is
 * given it runs on arrival, before that removal. Gold and score share RandomArc() for their paths,
 * while bats fly straight.
 */
#include "effects/XpGameEffect.h"

#include "common/RandomFraction.h"
#include "effects/LwFadeInOutMoveScale.h"
#include "effects/XpComboNumber.h"
#include "effects/XpParticleGolden.h"
#include "effects/XpParticleSmoke.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {
constexpr int kBatFrames = 8;
constexpr float kBatFrameSeconds = 0.05f;
// Bats are drawn facing the player, so they only bank a little into their flight.
constexpr float kBatBankDegrees = 20.f;
constexpr const char* kCjkFont = "fonts/FZCuYuan-M03S.ttf";
constexpr int kCjkOutlineExtra = 1;

// File numbers start at 1, so i runs from 1 to kBatFrames.
std::string batFrame(int i) {
    return "effect/bat/bat" + std::to_string(i) + ".png";
}

// Wraps the callback as a step for a Sequence; an empty one is allowed and does nothing.
CallFunc* arrival(XpGameEffect::Callback callback) {
    return CallFunc::create([callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
}
} // namespace

// Bends the path to the right of the midpoint first, then to the left, with random height. From
// (0, 0) to (400, 200) the midpoint is (200, 100): the first control point has x 300..400 and y
// -100..300, the second x 0..100 and y -200..400. The start isn't stored, so the node must already
// stand at `from`.
BezierConfig XpGameEffect::RandomArc(const Vec2& from, const Vec2& to) {
    const Vec2 m((from.x + to.x) / 2, (from.y + to.y) / 2);
    // Drawn one statement at a time because C++ leaves the evaluation order of function arguments
    // open.
    const float r1 = randomFraction();
    const float r2 = randomFraction();
    const float r3 = randomFraction();
    const float r4 = randomFraction();
    BezierConfig arc;
    arc.controlPoint_1 = Vec2(m.x + 100 + 100 * r1, m.y - 200 * (2 * r2 - 1));
    arc.controlPoint_2 = Vec2(m.x - 100 - 100 * r3, m.y - 300 * (2 * r4 - 1));
    arc.endPosition = to;
    return arc;
}

void XpGameEffect::FlyGold(Node* parent, Callback callback, const Vec2& from, const Vec2& to,
                           int z) {
    // One arc serves both coin and trail; separate random arcs would send them different ways.
    const BezierConfig arc = RandomArc(from, to);

    Sprite* coin = Sprite::create("effect/gold.png");
    coin->setPosition(from);
    coin->runAction(Sequence::create(Show::create(), BezierTo::create(kFlightSeconds, arc),
                                     arrival(std::move(callback)), RemoveSelf::create()));

    XpParticleGolden* trail = XpParticleGolden::create();
    // The trail is decoration: without it the coin still flies and still reports its arrival.
    if (trail != nullptr) {
        trail->setPosition(from);
        trail->setTexture(TextureCache::getInstance()->addImage("effect/2.png"));
        trail->runAction(Sequence::create(Show::create(), BezierTo::create(kFlightSeconds, arc),
                                          RemoveSelf::create()));
        // Added before the coin at the same z, so the coin is drawn over its trail.
        parent->addChild(trail, z);
    }
    parent->addChild(coin, z);
}

void XpGameEffect::FlyScore(Node* parent, Callback callback, const Vec2& from, const Vec2& to,
                            int z) {
    const BezierConfig arc = RandomArc(from, to);
    XpParticleSmoke* spark = XpParticleSmoke::create();
    if (spark == nullptr) {
        // The points were counted already; the display still has to catch up.
        if (callback) {
            callback();
        }
        return;
    }
    spark->setTexture(TextureCache::getInstance()->addImage("effect/fire.png"));
    spark->setPosition(from);
    // The callback runs on landing, and the spark stays 0.2 seconds longer, so the display changes
    // while it is still there.
    spark->runAction(Sequence::create(Show::create(), BezierTo::create(kFlightSeconds, arc),
                                      arrival(std::move(callback)), DelayTime::create(0.2f),
                                      RemoveSelf::create()));
    parent->addChild(spark, z);
}

void XpGameEffect::FlyBat(Node* parent, const Vec2& from, const Vec2& to, float delay,
                          float duration, Callback callback, int z) {
    Sprite* bat = Sprite::create(batFrame(1));
    bat->setScale(0.5f + 0.5f * randomFraction());
    bat->setPosition(from);
    parent->addChild(bat, z);

    // A random first frame keeps bats launched together from flapping in step. With first = 5 the
    // files run 6, 7, 8, 1, 2, 3, 4, 5; one full flap takes 8 * 0.05 = 0.4 seconds.
    const int first = static_cast<int>(kBatFrames * randomFraction());
    Animation* flap = Animation::create();
    for (int i = 0; i < kBatFrames; ++i) {
        flap->addSpriteFrameWithFile(batFrame((first + i) % kBatFrames + 1));
    }
    flap->setDelayPerUnit(kBatFrameSeconds);
    // An endless action can't be a step in a sequence, so flapping and growing run beside the
    // flight and end when RemoveSelf takes the bat away.
    bat->runAction(RepeatForever::create(Animate::create(flap)));
    // Growth starts at once and doesn't wait for `delay`. With no delay the bat lands at 1 / 1.2
    // of the growth, about 1.83 times its first size; a delay of 0.2 * duration or more lets it
    // reach double.
    bat->runAction(ScaleBy::create(1.2f * duration, 2.f));

    const double heading = std::atan2(double(to.y) - from.y, double(to.x) - from.x);
    // The cosine keeps just the sideways part of the heading: flying right gives +20 degrees, left
    // -20, straight up or down 0.
    bat->setRotation(kBatBankDegrees * static_cast<float>(std::cos(heading)));

    bat->runAction(Sequence::create(DelayTime::create(delay), MoveTo::create(duration, to),
                                    arrival(std::move(callback)), RemoveSelf::create()));
}

void XpGameEffect::ShowComboNum(Node* parent, const Vec2& position, int z, int n) {
    XpComboNumber* caption = XpComboNumber::create(n);
    if (caption == nullptr) {
        return;
    }
    // The new count takes the place of one still rising, which it would overlap.
    std::vector<Node*> risen;
    // Collected first and removed afterwards, because removing a child changes the list being
    // walked. Only direct children of `parent` are looked at.
    for (Node* child : parent->getChildren()) {
        if (dynamic_cast<XpComboNumber*>(child) != nullptr) {
            risen.push_back(child);
        }
    }
    for (Node* old : risen) {
        old->removeFromParent();
    }
    // Must come before the action starts, as the action takes its starting point from the node.
    caption->setPosition(position);
    parent->addChild(caption, z);
    // In one second the caption rises 200 and grows to 1.5 times, fading out as it ends, so its
    // removal isn't seen as a jump.
    caption->runAction(Sequence::create(LwFadeInOutMoveScale::create(1.0f, Vec2(0, 200), 1.5f),
                                        RemoveSelf::create()));
}

// Returns null when the widget can't be created, so callers must check before adding it.
ui::Text* XpGameEffect::GetText(const std::string& text, const std::string& font, int size,
                                const Color4B& textColor, const Color4B& outlineColor,
                                int outlineWidth) {
    ui::Text* widget = ui::Text::create(text, font, static_cast<float>(size));
    if (widget == nullptr) {
        return nullptr;
    }
    widget->setTextColor(textColor);
    widget->setFontSize(static_cast<float>(size));
    // The CJK face's strokes are thin: the outline the Latin faces wear barely shows round them.
    const bool cjk = font == kCjkFont && outlineWidth > 0;
    // For the CJK font a width of 2 becomes 3, while 0 stays 0, so text asked for without an
    // outline doesn't gain one.
    widget->enableOutline(outlineColor, cjk ? outlineWidth + kCjkOutlineExtra : outlineWidth);
    return widget;
}
