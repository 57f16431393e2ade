// The localisation file reader, through the asset search path as the game reads it.
#include "FuzzSupport.h"

#include "engine/platform/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUp();
    auto* manager = engine::JsonLocalizationManager::getInstance();
    manager->initLanguageData(fuzzsupport::writeScratch("configs/lang-fuzz.json", data, size));
    manager->getLocalizationString("btn_ok");
    manager->getLocalizationString("");
    manager->clear();
    return 0;
}
