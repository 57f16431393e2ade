// The level file reader on arbitrary text.
#include "FuzzSupport.h"

#include "data/CLevel.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUp();
    CLevel level;
    level.level = 101;
    level.ParseLevelText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
