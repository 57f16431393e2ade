#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// How the window is drawn: on the GPU (SDL's accelerated renderer, with vsync) or by SDL's
// software renderer straight onto the window's surface. Where the only OpenGL is a CPU
// rasteriser the software renderer costs a third of the CPU and loads no GL libraries at all.
enum class RendererMode { Auto, Gpu, Software };

// "auto", "gpu" or "software"; false for anything else.
bool parseRendererMode(const std::string& text, RendererMode& mode);

struct RendererChoice {
    bool gpu = false;
    std::string reason; // for the log: why
};

// Before the window exists: whether it is made for OpenGL (the GPU may be used). With no GPU
// device at all, "auto" does not even look for OpenGL.
bool windowMayUseGpu(RendererMode mode);
// With the window made as windowMayUseGpu() said: the choice, and why. For "auto" it asks the
// window's OpenGL who draws: a CPU rasteriser (llvmpipe, softpipe, swrast) means software.
RendererChoice chooseRenderer(RendererMode mode, SDL_Window* window, bool windowHasGl);
// Whether an OpenGL renderer name is a rasteriser running on the CPU.
bool isCpuRasteriser(const std::string& glRenderer);

} // namespace engine
