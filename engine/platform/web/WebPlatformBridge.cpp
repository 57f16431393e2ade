/*
 * Runs the desktop bridge's handling of a static call, then passes only the method's name to the
 * page's handler, if set.
 */
#include "engine/platform/web/WebPlatformBridge.h"

#include <emscripten.h>

namespace engine {

namespace {
EM_JS(void, tellPage, (const char* method), {
    if (Module.gloamdeckPlatform) {
        Module.gloamdeckPlatform(UTF8ToString(method));
    }
});
} // namespace

void WebPlatformBridge::callStaticVoidMethod(const MethodInfo& info) {
    DesktopPlatformBridge::callStaticVoidMethod(info);
    tellPage(info.method.c_str());
}

} // namespace engine
