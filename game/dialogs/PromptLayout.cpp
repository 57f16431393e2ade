/*
 * Loads a prompt layout, finds its background and two buttons by name, and hooks the buttons to
 * the caller's actions. build() checks everything before it touches the panel, so a failed call
 * leaves the panel as it was. closeFrame() is the counterpart that the actions can call to take
 * the whole dialog away.
 */
#include "dialogs/PromptLayout.h"

#include "audio/MusicManager.h"
#include "common/Singleton.h"
#include "data/LanguageCfg.h"

#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

using engine::Node;
using engine::ui::Widget;

namespace {

// Searches depth first, testing a node before its children, so with duplicate names the first in
// that order wins. The root itself may match; null means no match.
Node* findNamed(Node* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    for (Node* child : root->getChildren()) {
        if (Node* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The action is moved into the button's own listener and called unchecked, so it must not be
// empty. A touch that ends as neither BEGAN nor ENDED, such as a cancelled one, does not run it.
void wire(Widget* button, std::function<void()> action) {
    button->addTouchEventListener(
        [action = std::move(action)](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::BEGAN) {
                Singleton<MusicManager>::instance()->PlayButton();
            } else if (type == Widget::TouchEventType::ENDED) {
                action();
            }
        });
}

} // namespace

bool PromptLayout::build(Node* panel, const std::string& file, std::function<void()> onCancel,
                         std::function<void()> onConfirm) {
    Singleton<LanguageCfg>::instance(); // the layout's texts and fonts are looked up in it
    Node* root = engine::ui::LayoutLoader::createNode(file);
    if (root == nullptr) {
        engine::log("PromptLayout::build %s could not be loaded", file.c_str());
        return false;
    }
    Node* bk = findNamed(root, "bk");
    // A node with the right name that isn't a Widget can't take touches, so the cast makes it
    // count as missing.
    auto* cancel = dynamic_cast<Widget*>(findNamed(root, "btn_cancel"));
    auto* confirm = dynamic_cast<Widget*>(findNamed(root, "btn_confirm"));
    if (bk == nullptr || cancel == nullptr || confirm == nullptr) {
        engine::log("PromptLayout::build %s lacks \"bk\", \"btn_cancel\" or \"btn_confirm\"",
                    file.c_str());
        return false;
    }
    root->setPosition(0.f, 0.f);
    panel->addChild(root);
    // With the size taken from "bk" and a middle anchor, whoever positions the panel places the
    // centre of the background.
    panel->setContentSize(bk->getContentSize());
    panel->setAnchorPoint(engine::Vec2::kAnchorMiddle);
    wire(cancel, std::move(onCancel));
    wire(confirm, std::move(onConfirm));
    return true;
}

void PromptLayout::closeFrame(Node* panel) {
    Node* frame = panel->getParent();
    // A frame already taken off its parent is left alone, so a second call after closing does
    // nothing.
    if (frame == nullptr || frame->getParent() == nullptr) {
        return;
    }
    // The button that asked is inside the frame and still running its handler.
    frame->retain();
    // The extra reference keeps the frame, and the button within it, alive until the autorelease
    // pool is drained.
    frame->autorelease();
    frame->removeFromParentAndCleanup(true);
}
