/*
 * Fills the exit panel from its layout during construction and wires its two buttons; create()
 * then checks the result, so that an incomplete panel is not handed out.
 */
#include "dialogs/ExitNode.h"

#include "dialogs/ExitLayer.h"
#include "dialogs/PromptLayout.h"

#include "engine/core/Director.h"

ExitNode* ExitNode::create() {
    return engine::finishCreate(new (std::nothrow) ExitNode(),
                                [](ExitNode* node) { return node->init() && node->isComplete(); });
}

ExitNode::ExitNode() {
    complete_ = PromptLayout::build(
        this, kLayoutFile,
        [this] {
            // The frame is this panel's parent and the back-key layer is the frame's.
            engine::Node* frame = getParent();
            auto* exitLayer = dynamic_cast<ExitLayer*>(frame ? frame->getParent() : nullptr);
            if (exitLayer != nullptr) {
                // Going through the layer also clears its prompt pointer; otherwise the next back
                // key would end the game.
                exitLayer->removeModelLayer();
            } else {
                PromptLayout::closeFrame(this);
            }
        },
        [] { engine::Director::getInstance()->end(); });
}

ExitNode::~ExitNode() = default;
