#pragma once

#include "art/Picture.h"

#include <string>

namespace art {

// One PNG that shows every written picture, scaled into a cell, with its path beneath it.
bool writeContactSheet(const Pictures& pictures, const std::string& outDir,
                       const std::string& sheetPath);

} // namespace art
