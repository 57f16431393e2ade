/*
 * Builds a check box whose selected state means "sound off" and keeps the profile flag in step
 * with it. Nothing is started or stopped here; a tap only stores the flag.
 */
#include "dialogs/SoundCheckBox.h"

#include "common/Singleton.h"
#include "data/CUserData.h"

#include "engine/ui/CheckBox.h"

#include <new>

using engine::ui::CheckBox;

SoundCheckBox* SoundCheckBox::create() {
    return engine::finishCreate(new (std::nothrow) SoundCheckBox(),
                                [](SoundCheckBox* box) { return box->init(); });
}

SoundCheckBox::SoundCheckBox() {
    checkBox_ = CheckBox::create("ui/ms_sound_on.png", "ui/ms_sound_off.png");
    // If the box can't be made the node stays empty, with no size and a null getCheckBox().
    if (checkBox_ == nullptr) {
        return;
    }
    // Effects ask the flag before each one, so the next sound already obeys.
    checkBox_->addEventListener([](engine::Ref*, CheckBox::EventType type) {
        Singleton<CUserData>::instance()->SetSoundOff(type == CheckBox::EventType::SELECTED ? 1
                                                                                            : 0);
    });
    setContentSize(checkBox_->getContentSize());
    // With the box's corner on the node's origin and equal sizes, the node's centre anchor is also
    // the centre of the picture.
    checkBox_->setAnchorPoint(engine::Vec2::kZero);
    checkBox_->setPosition(engine::Vec2::kZero);
    addChild(checkBox_);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The profile says "on" while the tick means "off", hence the negation.
    checkBox_->setSelected(!Singleton<CUserData>::instance()->IsSoundOn());
}

SoundCheckBox::~SoundCheckBox() = default;
