#include "Generators.h"

int generateArt(const std::string&, const std::string&) { return 0; }
