#pragma once

#include <string>

class CLevel;

namespace levelgen {

// The level file text: one table card per line, props as the file's codes.
std::string levelToJson(const CLevel& level);

} // namespace levelgen
