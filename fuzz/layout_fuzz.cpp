// The layout loader on arbitrary text, with the game's pictures, fonts and English texts at hand
// so that good-looking inputs build real widgets.
#include "FuzzSupport.h"

#include "engine/platform/Localization.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUp();
    static const bool texts =
        engine::JsonLocalizationManager::getInstance()->initLanguageData("configs/lang-en.json");
    (void)texts;
    std::string json(reinterpret_cast<const char*>(data), size);
    if (engine::Node* root = engine::ui::LayoutLoader::createNodeFromString(json, "ui/fuzz.csb")) {
        root->getChildrenCount();
    }
    fuzzsupport::endFrame();
    return 0;
}
