/*
 * Holds a screen's next step until the content parts it names are here, then runs it; the public
 * functions choose the part names and the shared helper does the waiting and the check.
 */
#include "app/ScreenContent.h"

#include "engine/base/RefPtr.h"
#include "engine/platform/ContentParts.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace ScreenContent {

namespace {

// The lambda holds its own reference to the screen, so isRunning() still has a node to ask after
// the wait. A null or stopped screen drops `then` without a word.
void whenHere(std::vector<std::string> parts, engine::Node* screen, std::function<void()> then) {
    engine::ContentParts::whenHere(
        parts, [screen = engine::RefPtr<engine::Node>(screen), then = std::move(then)] {
            if (screen && screen->isRunning()) {
                then();
            }
        });
}

} // namespace

void whenTitleHere(engine::Node* screen, std::function<void()> then) {
    const bool chinese = engine::getCurrentLanguage() == engine::LanguageType::CHINESE;
    whenHere({"title", chinese ? "title-zh" : "title-en"}, screen, std::move(then));
}

void whenMenusHere(engine::Node* screen, std::function<void()> then) {
    whenHere({"menus"}, screen, std::move(then));
}

void whenTableHere(engine::Node* screen, int theme, std::function<void()> then) {
    // The first chapter comes with the table; the others after it.
    if (theme == 0) {
        whenHere({"table"}, screen, std::move(then));
    } else {
        whenHere({"table", "chapters"}, screen, std::move(then));
    }
}

} // namespace ScreenContent
