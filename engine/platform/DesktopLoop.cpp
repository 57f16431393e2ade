#include "engine/platform/DesktopLoop.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Shutdown.h"

namespace engine {

int DesktopLoop::run(Application& app) {
    (void)app;
    log("DesktopLoop::run not ready yet");
    return 0;
}

} // namespace engine
