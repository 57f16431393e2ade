#include "engine/a/A.h"
