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
    m_checkBox = CheckBox::create("ui/ms_sound_on.png", "ui/ms_sound_off.png");
    if (m_checkBox == nullptr) {
        return;
    }
    // Effects ask the flag before each one, so the next sound already obeys.
    m_checkBox->addEventListener([](engine::Ref*, CheckBox::EventType type) {
        Singleton<CUserData>::instance()->SetSoundOff(type == CheckBox::EventType::SELECTED ? 1
                                                                                            : 0);
    });
    setContentSize(m_checkBox->getContentSize());
    m_checkBox->setAnchorPoint(engine::Vec2::ZERO);
    m_checkBox->setPosition(engine::Vec2::ZERO);
    addChild(m_checkBox);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_checkBox->setSelected(!Singleton<CUserData>::instance()->IsSoundOn());
}

SoundCheckBox::~SoundCheckBox() = default;
