/*
 * Draws the focus glow and animates it by hand. appear lights the ring, follow then moves it
 * towards the target it is given and fades it in, and apply copies the result to the nodes. A
 * caller must light the ring before follow has any effect, and startGlide only marks the start of
 * a movement that later follow calls carry out.
 */
#include "engine/ui/FocusRing.h"

#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr int kPulseTag = 0x60C5;

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// The shorter way round from one turn to another.
float mixDegrees(float a, float b, float t) {
    // From 350 to 10 the difference is -340, which becomes +20, so the ring turns 20 degrees
    // forward and not 340 back.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) {
        d -= 360.f;
    } else if (d < -180.f) {
        d += 360.f;
    }
    return a + d * t;
}

} // namespace

FocusRing* FocusRing::create() {
    return finishCreate(new (std::nothrow) FocusRing(), [](FocusRing* r) { return r->init(); });
}

bool FocusRing::init() {
    if (!Node::init()) {
        return false;
    }
    setName("focus_ring");
    glow_ = Scale9Sprite::create(kPicture);
    if (glow_ == nullptr) {
        return false;
    }
    glow_->setScale9Enabled(true);
    const Size picture = glow_->getOriginalSize();
    // Without room for both insets the middle would have no size, so the insets are left as they
    // were. A picture 100 wide keeps 100 - 72 = 28 to stretch.
    if (picture.width > 2.f * kCapInset && picture.height > 2.f * kCapInset) {
        glow_->setCapInsets(Rect(kCapInset, kCapInset, picture.width - 2.f * kCapInset,
                                 picture.height - 2.f * kCapInset));
    }
    // Centred, so that the glow sits round the ring's position and the pulse grows evenly on all
    // sides.
    glow_->setAnchorPoint(Vec2::kAnchorMiddle);
    addChild(glow_);
    setVisible(false);
    setOpacity(0);
    return true;
}

void FocusRing::startGlide() {
    // A ring not yet placed has nowhere to glide from, so its next follow jumps. A glide begun
    // during another starts from the place shown at that moment.
    if (placed_) {
        gliding_ = true;
        glideElapsed_ = 0.f;
        glideFrom_ = shown_;
    }
}

void FocusRing::appear() {
    if (!lit_) {
        lit_ = true;
        placed_ = false; // a ring that was away jumps to its item
        gliding_ = false;
        setVisible(true);
    }
}

void FocusRing::disappear() {
    lit_ = false;
    // Back to 0 so that the next appearance fades in from the start.
    fade_ = 0.f;
    setOpacity(0);
    setVisible(false);
}

void FocusRing::pulse() {
    // A second press during a pulse ends the first one and returns to full size, so two scalings
    // never run against each other.
    glow_->stopActionByTag(kPulseTag);
    glow_->setScale(1.f);
    Action* pulse = Sequence::create(ScaleTo::create(0.08f, 1.08f), ScaleTo::create(0.1f, 1.f));
    pulse->setTag(kPulseTag);
    glow_->runAction(pulse);
}

void FocusRing::follow(const Placement& target, float dt) {
    if (!lit_) {
        return;
    }
    if (!placed_) {
        shown_ = target;
        placed_ = true;
    } else if (gliding_) {
        // The start stays fixed while the target is read anew each frame, so the glide also lands
        // on a moving item. The movement is fast first and slow at the end: after 0.05 of the 0.1
        // seconds t is 0.5 and eased is 0.75.
        glideElapsed_ += dt;
        const float t = std::min(glideElapsed_ / kGlideSeconds, 1.f);
        const float eased = 1.f - (1.f - t) * (1.f - t);
        shown_.centre = Vec2(mix(glideFrom_.centre.x, target.centre.x, eased),
                             mix(glideFrom_.centre.y, target.centre.y, eased));
        shown_.size = Size(mix(glideFrom_.size.width, target.size.width, eased),
                           mix(glideFrom_.size.height, target.size.height, eased));
        shown_.rotation = mixDegrees(glideFrom_.rotation, target.rotation, eased);
        gliding_ = t < 1.f;
        if (!gliding_) {
            // Lands exactly on the target. A turn from 350 to 10 ends its mix at 370 and is set to
            // 10 here.
            shown_ = target;
        }
    } else {
        shown_ = target;
    }
    if (fade_ < 1.f) {
        // A step of 0.06 seconds adds half, giving opacity 128. A follow with dt 0 places the ring
        // but leaves the fade where it was.
        fade_ = std::min(1.f, fade_ + dt / kFadeSeconds);
        setOpacity(static_cast<uint8_t>(std::lround(255.f * fade_)));
    }
    apply();
}

void FocusRing::apply() {
    // Setters are called only for values that differ, so a ring at rest changes nothing in the
    // scene.
    if (getPosition() != shown_.centre) {
        setPosition(shown_.centre);
    }
    if (getRotation() != shown_.rotation) {
        setRotation(shown_.rotation);
    }
    // The reach is added on both sides: an item of 100 by 40 gets a glow of 156 by 96.
    const Size size(shown_.size.width + 2.f * kReach, shown_.size.height + 2.f * kReach);
    if (glow_->getContentSize() != size) {
        glow_->setContentSize(size);
    }
}

} // namespace engine::ui
