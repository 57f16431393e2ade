#pragma once

#include "engine/scene/Node.h"

// The exit prompt's panel, from "ui/exit.csb": cancel closes the prompt, confirm ends the game.
class ExitNode : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "ui/exit.csb";

    // None when the layout lacks "bk", "btn_cancel" or "btn_confirm".
    static ExitNode* create();
    ~ExitNode() override;

protected:
    ExitNode();
    bool isComplete() const { return complete_; }

    bool complete_ = false;
};
