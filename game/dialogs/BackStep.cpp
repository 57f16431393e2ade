/*
 * Ties a back-key step to the focus scope of a screen or dialog, and presses that screen's button
 * from code through the keyboard's route.
 */
#include "dialogs/BackStep.h"

#include "menus/PpButton.h"
#include "menus/XpButton.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"

namespace back_step {

void set(engine::Node* host, const char* what, std::function<void()> step) {
    engine::ui::FocusScope* scope = engine::ui::FocusScope::of(host);
    if (scope == nullptr) {
        scope = engine::ui::FocusScope::attachTo(host);
    }
    if (scope != nullptr) {
        // The handler stores the bare pointer `what`, so that text must outlive the scope; `step`
        // is moved in and owned.
        scope->setBackHandler([what, step = std::move(step)] {
            engine::log("back key on the %s", what);
            step();
        });
    }
}

bool press(engine::ui::Widget* button) {
    if (button == nullptr) {
        return false;
    }
    // The game's buttons take their touches on the plate inside them.
    if (auto* caption = dynamic_cast<XpButton*>(button)) {
        // The wrapper's own switch is asked first, because the press itself goes to the inner
        // button.
        return caption->isEnabled() && caption->getInnerButton()->pressFromKeyboard();
    }
    if (auto* picture = dynamic_cast<PpButton*>(button)) {
        return picture->isEnabled() && picture->getInnerButton()->pressFromKeyboard();
    }
    return button->pressFromKeyboard();
}

} // namespace back_step
