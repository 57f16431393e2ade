#pragma once

#include "engine/b/B.h"

#include <SDL.h>
