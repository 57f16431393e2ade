#include "dialogs/MusicCheckBox.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "data/CUserData.h"

#include "engine/ui/CheckBox.h"

#include <new>

using engine::ui::CheckBox;

MusicCheckBox* MusicCheckBox::create() {
    return engine::finishCreate(new (std::nothrow) MusicCheckBox(),
                                [](MusicCheckBox* box) { return box->init(); });
}

MusicCheckBox::MusicCheckBox() {
    m_checkBox = CheckBox::create("ui/ms_music_on.png", "ui/ms_music_off.png");
    if (m_checkBox == nullptr) {
        return;
    }
    m_checkBox->addEventListener([](engine::Ref*, CheckBox::EventType type) {
        CUserData* user = Singleton<CUserData>::instance();
        MusicManager* music = Singleton<MusicManager>::instance();
        if (type == CheckBox::EventType::UNSELECTED) {
            user->SetMusicOff(0);
            music->ResumeMusic();
        } else {
            user->SetMusicOff(1);
            music->StopBackGroundMusic();
        }
    });
    setContentSize(m_checkBox->getContentSize());
    m_checkBox->setAnchorPoint(engine::Vec2::ZERO);
    m_checkBox->setPosition(engine::Vec2::ZERO);
    addChild(m_checkBox);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_checkBox->setSelected(!Singleton<CUserData>::instance()->IsMusicOn());
}

MusicCheckBox::~MusicCheckBox() = default;
