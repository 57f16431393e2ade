/*
 * Builds a one-line hint plate above or below a target box, with a pointer at the target, and runs
 * its short life. initWith measures the text, sizes the plate from it and settles the position
 * once. onEnter registers the touch listener and starts the fade in and the wait; dismiss fades
 * out, calls the owner's callback and removes the node. The timer, a touch on the plate and the
 * owner all end in dismiss, where leaving_ lets only the first of them act.
 */
#include "table/TipPlate.h"

#include "common/Singleton.h"
#include "data/LanguageCfg.h"
#include "effects/XpGameEffect.h"

#include "engine/actions/ActionDelay.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionSequence.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <new>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kPlateImage = "ui/tip_plate.png";
constexpr const char* kPointerImage = "ui/tip_pointer.png";
constexpr int kFontSize = 24;
constexpr float kPadX = 22.f;
constexpr float kPlateHeight = 50.f;
// Between the plate's pointer and what it points at, and from the window's edges.
constexpr float kGap = 14.f;
constexpr float kMargin = 8.f;
constexpr float kPointerLength = 14.f;
// The widest a line may be before it is narrowed.
constexpr float kMaxTextWidth = 620.f;
const engine::Color4B kInk(58, 34, 92, 255);
const engine::Color4B kInkOutline(255, 248, 226, 255);

} // namespace

TipPlate* TipPlate::create(const std::string& text, const Rect& about,
                           std::function<void()> onGone) {
    return engine::finishCreate(new (std::nothrow) TipPlate(), [&](TipPlate* plate) {
        return plate->initWith(text, about, std::move(onGone));
    });
}

TipPlate::~TipPlate() = default;

bool TipPlate::initWith(const std::string& text, const Rect& about, std::function<void()> onGone) {
    if (!Node::init()) {
        return false;
    }
    onGone_ = std::move(onGone);
    setName("tipPlate");
    engine::ui::Text* line =
        XpGameEffect::GetText(text, Singleton<LanguageCfg>::instance()->getFontNameBorghs(),
                              kFontSize, kInk, kInkOutline, 1);
    if (line == nullptr) {
        return false;
    }
    line->setName("tipText");
    const float textWidth = line->getContentSize().width;
    if (textWidth > kMaxTextWidth) {
        line->setScale(kMaxTextWidth / textWidth);
    }
    const Size size(std::min(textWidth, kMaxTextWidth) + 2.f * kPadX, kPlateHeight);
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    if (auto* plate = engine::ui::Scale9Sprite::create(kPlateImage)) {
        plate->setScale9Enabled(true);
        plate->setContentSize(size);
        plate->setAnchorPoint(Vec2(0.f, 0.f));
        addChild(plate);
    }
    line->setPosition(Vec2(size.width / 2.f, size.height / 2.f + 1.f));
    addChild(line, 1);

    // Above what it is about when there is room, else below it; always inside the window.
    const Size win = engine::Director::getInstance()->getWinSize();
    // From the target's edge to the plate's centre: 14 + 14 + 25 = 53.
    const float reach = kGap + kPointerLength + size.height / 2.f;
    float y = about.getMaxY() + reach;
    // In a window 640 high, a target whose top is at 550 puts the plate's top at 628, within the
    // limit of 632. A target top at 560 would put it at 638, so the plate goes below.
    pointsDown_ = y + size.height / 2.f <= win.height - kMargin;
    if (!pointsDown_) {
        y = about.getMinY() - reach;
    }
    // std::clamp needs its lower bound not to exceed its upper one. The plate is at most 664 wide,
    // so a window of 680 or more keeps that true.
    const float x = std::clamp(about.getMidX(), size.width / 2.f + kMargin,
                               win.width - size.width / 2.f - kMargin);
    setPosition(Vec2(x, y));
    if (engine::Sprite* pointer = engine::Sprite::create(kPointerImage)) {
        pointer->setName("tipPointer");
        // Under the target's middle, as far along the plate as its rounded ends allow.
        const float along =
            std::clamp(about.getMidX() - (x - size.width / 2.f), kPadX, size.width - kPadX);
        // The pointer turns about the middle of its base, which lies 7 units inside the plate on
        // either side; the z-order of -1 hides that overlap behind the plate's picture.
        pointer->setAnchorPoint(Vec2(0.5f, 1.f));
        pointer->setRotation(pointsDown_ ? 0.f : 180.f);
        pointer->setPosition(Vec2(along, pointsDown_ ? 7.f : size.height - 7.f));
        addChild(pointer, -1);
    }
    // The fades change only this node's opacity; cascading carries it to the picture, the text and
    // the pointer.
    setCascadeOpacityEnabled(true);
    return true;
}

void TipPlate::onEnter() {
    Node::onEnter();
    if (listener_ == nullptr) {
        // A finger on the plate puts it away and goes on to the card beneath: a tip never costs
        // a play.
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            const Vec2 p = convertToNodeSpace(touch->getLocation());
            if (Rect(Vec2(0.f, 0.f), getContentSize()).containsPoint(p)) {
                dismiss();
            }
            return false;
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, this);
        listener_ = listener;
    }
    // Starts transparent so the plate does not flash at full opacity before the fade in takes its
    // first step.
    setOpacity(0);
    runAction(engine::Sequence::create(engine::FadeIn::create(kFadeSeconds),
                                       engine::DelayTime::create(kShowSeconds),
                                       engine::CallFunc::create([this] { dismiss(); }), nullptr));
}

void TipPlate::dismiss() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // Ends a fade in still under way and the pending timer, so two opposite fades never run
    // against each other.
    stopAllActions();
    // The action carries the callback itself. It runs before RemoveSelf, while the plate is still
    // attached to its parent.
    auto gone = std::move(onGone_);
    runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                       engine::CallFunc::create([gone] {
                                           if (gone) {
                                               gone();
                                           }
                                       }),
                                       engine::RemoveSelf::create(), nullptr));
}
