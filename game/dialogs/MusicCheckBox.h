#pragma once

#include "engine/scene/Node.h"

namespace engine::ui {
class CheckBox;
}

// The music switch: the cross shows while music is off. The profile is the truth; it is read once,
// when the switch is built, and written at every tap.
class MusicCheckBox : public engine::Node {
public:
    static MusicCheckBox* create();
    ~MusicCheckBox() override;

    engine::ui::CheckBox* getCheckBox() const { return checkBox_; }

protected:
    MusicCheckBox();

    engine::ui::CheckBox* checkBox_ = nullptr;
};
