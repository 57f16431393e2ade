/*
 * Shows the rate prompt by giving PromptLayout two actions, both of which close the frame.
 */
#include "dialogs/RateNode.h"

#include "app/SysWrapper.h"
#include "common/Singleton.h"
#include "data/CUserData.h"
#include "dialogs/PromptLayout.h"

RateNode* RateNode::create() {
    return engine::finishCreate(new (std::nothrow) RateNode(),
                                [](RateNode* node) { return node->init() && node->isComplete(); });
}

RateNode::RateNode() {
    // The layout is built in the constructor, which can't return a failure, so complete_ carries
    // the result to create().
    complete_ = PromptLayout::build(
        this, kLayoutFile, [this] { PromptLayout::closeFrame(this); },
        [this] {
            PromptLayout::closeFrame(this);
            Singleton<CUserData>::instance()->SetRate(true);
            SysWrapper::RateMe();
        });
}

RateNode::~RateNode() = default;
