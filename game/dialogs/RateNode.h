#pragma once

#include "engine/scene/Node.h"

// The rate prompt's panel, from "ui/rate.csb": cancel closes it; confirm closes it, records the
// rating (500 gold the first time) and asks the platform side to rate.
class RateNode : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "ui/rate.csb";

    // None when the layout lacks "bk", "btn_cancel" or "btn_confirm".
    static RateNode* create();
    ~RateNode() override;

protected:
    RateNode();
    bool isComplete() const { return complete_; }

    bool complete_ = false;
};
