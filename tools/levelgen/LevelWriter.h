#pragma once

#include <string>

class CLevel;

// The level file text: one table card per line, props as the file's codes.
std::string LevelToJson(const CLevel& level);
