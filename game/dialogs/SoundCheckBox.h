#pragma once

#include "engine/scene/Node.h"

namespace engine::ui {
class CheckBox;
}

// The sound switch: the cross shows while sound is off. The profile is the truth; it is read once,
// when the switch is built, and written at every tap.
class SoundCheckBox : public engine::Node {
public:
    static SoundCheckBox* create();
    ~SoundCheckBox() override;

    engine::ui::CheckBox* getCheckBox() const { return checkBox_; }

protected:
    SoundCheckBox();

    engine::ui::CheckBox* checkBox_ = nullptr;
};
