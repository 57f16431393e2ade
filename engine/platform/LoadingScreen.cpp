#include "engine/platform/LoadingScreen.h"

#include <algorithm>

namespace engine {

namespace {
float g_shown = 0.f;
} // namespace

float loadingScreenShownSeconds() {
    return g_shown;
}

void setLoadingScreenShownSeconds(float seconds) {
    g_shown = std::max(seconds, 0.f);
}

} // namespace engine
