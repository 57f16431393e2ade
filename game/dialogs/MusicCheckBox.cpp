/*
 * Builds a check box whose selected state means "music off" and ties it to the profile flag and
 * the player. A tap first stores the flag, then resumes or stops the music to match.
 */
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
    checkBox_ = CheckBox::create("ui/ms_music_on.png", "ui/ms_music_off.png");
    // Without its pictures the switch stays an empty node and getCheckBox() returns null.
    if (checkBox_ == nullptr) {
        return;
    }
    // The lambda captures nothing and fetches both singletons at each tap, so it doesn't depend on
    // this node.
    checkBox_->addEventListener([](engine::Ref*, CheckBox::EventType type) {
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
    setContentSize(checkBox_->getContentSize());
    checkBox_->setAnchorPoint(engine::Vec2::kZero);
    checkBox_->setPosition(engine::Vec2::kZero);
    addChild(checkBox_);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Inverted because the box is ticked for off: music on gives unselected.
    checkBox_->setSelected(!Singleton<CUserData>::instance()->IsMusicOn());
}

MusicCheckBox::~MusicCheckBox() = default;
