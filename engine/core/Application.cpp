#include "engine/core/Application.h"

#include "engine/base/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebLoop.h"
#else
#include "engine/platform/desktop/DesktopLoop.h"
#endif

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application != nullptr) {
        log("Application: a second application object replaces the first");
    }
    g_application = this;
}

Application::~Application() {
    if (g_application == this) {
        g_application = nullptr;
    }
}

Application* Application::getInstance() {
    return g_application;
}

int Application::run() {
#ifdef __EMSCRIPTEN__
    return WebLoop::run(*this);
#else
    return DesktopLoop::run(*this);
#endif
}

} // namespace engine
