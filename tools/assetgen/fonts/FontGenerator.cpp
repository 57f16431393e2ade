#include "Generators.h"

int generateFonts(const std::string&) { return 0; }
