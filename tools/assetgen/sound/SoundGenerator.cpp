#include "Generators.h"

int generateSound(const std::string&) { return 0; }
