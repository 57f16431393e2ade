/*
 * Holds one process-wide flag, false until set, with no locking around it.
 */
#include "engine/platform/LoadingScreen.h"

namespace engine {

namespace {
bool g_covers = false;
} // namespace

bool platformCoversLoadingScreen() {
    return g_covers;
}

void setPlatformCoversLoadingScreen(bool covers) {
    g_covers = covers;
}

} // namespace engine
