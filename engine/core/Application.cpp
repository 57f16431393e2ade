/*
 * Keeps a process-wide pointer to the application constructed last.
 */
#include "engine/core/Application.h"

#include "engine/base/Log.h"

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
    // An object that was replaced must not clear the pointer to its successor.
    if (g_application == this) {
        g_application = nullptr;
    }
}

Application* Application::getInstance() {
    return g_application;
}

} // namespace engine
