/*
 * Decides whether the window is drawn on the GPU or by the software renderer, and words the reason
 * for the log. windowMayUseGpu() comes first, before the window is made, and chooseRenderer()
 * afterwards with the finished window. Only the automatic mode creates an OpenGL context to see
 * who draws; the other two follow the request as far as the window allows.
 */
#include "engine/platform/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

namespace {

// A render node or a card (Mesa drivers) or the proprietary driver's device.
bool gpuDevicePresent() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) {
        return true;
    }
    // If the folder is missing, ec is set and the iterator equals the end, so the loop does not
    // run. Names match by prefix, as in "renderD128" or "card0".
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) {
            return true;
        }
    }
    return false;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The window's OpenGL renderer string, or "" when OpenGL does not answer.
std::string glRendererOf(SDL_Window* window) {
    // Creating the context also makes it current, which glGetString needs.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // Copied while the context still exists, because the returned text belongs to OpenGL.
    std::string result = name ? reinterpret_cast<const char*>(name) : "";
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    return result;
}

} // namespace

// mode keeps its old value when the text is not recognised.
bool parseRendererMode(const std::string& text, RendererMode& mode) {
    if (text == "auto") {
        mode = RendererMode::Auto;
    } else if (text == "gpu") {
        mode = RendererMode::Gpu;
    } else if (text == "software") {
        mode = RendererMode::Software;
    } else {
        return false;
    }
    return true;
}

bool isCpuRasteriser(const std::string& glRenderer) {
    const std::string name = lower(glRenderer);
    // Matched as part of the lower-cased name, since drivers add details: "llvmpipe (LLVM, 256
    // bits)" counts.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.find(cpu) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool windowMayUseGpu(RendererMode mode) {
    return mode == RendererMode::Gpu || (mode == RendererMode::Auto && gpuDevicePresent());
}

RendererChoice chooseRenderer(RendererMode mode, SDL_Window* window, bool windowHasGl) {
    if (mode == RendererMode::Software) {
        return {false, "--renderer software"};
    }
    // The renderer name is not checked here, so an explicit request also accepts OpenGL that draws
    // on the CPU.
    if (mode == RendererMode::Gpu) {
        return windowHasGl ? RendererChoice{true, "--renderer gpu"}
                           : RendererChoice{false, "--renderer gpu, but the window has no OpenGL"};
    }
    if (!windowHasGl) {
        return {false, gpuDevicePresent() ? "no OpenGL for the window" : "no GPU device"};
    }
    const std::string name = glRendererOf(window);
    if (name.empty()) {
        return {false, std::string("OpenGL does not answer (") + SDL_GetError() + ")"};
    }
    if (isCpuRasteriser(name)) {
        return {false, "the only OpenGL is " + name + ", which draws on the CPU"};
    }
    return {true, "OpenGL on " + name};
}

} // namespace engine
