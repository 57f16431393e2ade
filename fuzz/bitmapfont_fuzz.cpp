// The bitmap-font reader, then a label laid out on the font it read.
#include "FuzzSupport.h"

#include "engine/scene/Label.h"
#include "engine/scene/LabelBitmapFont.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUp();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto font = engine::parseBitmapFont(text, &error)) {
        uint32_t previous = 0;
        for (uint32_t codepoint : engine::decodeUtf8(text.substr(0, 64))) {
            font->glyph(codepoint);
            font->kerningBetween(previous, codepoint);
            previous = codepoint;
        }
    }
    // Written beside the game's own font so a seed's page names its real picture.
    const std::string file = fuzzsupport::writeScratch("fonts/fuzz.fnt", data, size);
    if (engine::Label* label = engine::Label::createWithBMFont(file, "x1234567890+")) {
        label->setString("combo 9\n+10");
    }
    fuzzsupport::endFrame();
    return 0;
}
