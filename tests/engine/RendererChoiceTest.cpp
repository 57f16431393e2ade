#include "engine/platform/RendererChoice.h"

#include <gtest/gtest.h>

using namespace engine;

// OpenGL renderers that run on the CPU, as Mesa names them, and some that do not.
TEST(RendererChoice, KnowsTheRasterisersThatRunOnTheCpu) {
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                            "Mesa X11 swrast", "LLVMPIPE"}) {
        EXPECT_TRUE(isCpuRasteriser(cpu)) << cpu;
    }
    for (const char* gpu :
         {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
          "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060"}) {
        EXPECT_FALSE(isCpuRasteriser(gpu)) << gpu;
    }
}

// --renderer: software never asks OpenGL; gpu without an OpenGL window falls back and says why.
TEST(RendererChoice, FollowsTheFlagAndSaysWhy) {
    RendererMode mode = RendererMode::Auto;
    EXPECT_TRUE(parseRendererMode("software", mode));
    EXPECT_EQ(mode, RendererMode::Software);
    EXPECT_TRUE(parseRendererMode("gpu", mode));
    EXPECT_EQ(mode, RendererMode::Gpu);
    EXPECT_FALSE(parseRendererMode("opengl", mode));
    EXPECT_EQ(mode, RendererMode::Gpu);

    EXPECT_FALSE(windowMayUseGpu(RendererMode::Software));
    EXPECT_TRUE(windowMayUseGpu(RendererMode::Gpu));
    const RendererChoice software = chooseRenderer(RendererMode::Software, nullptr, false);
    EXPECT_FALSE(software.gpu);
    EXPECT_EQ(software.reason, "--renderer software");
    const RendererChoice noGl = chooseRenderer(RendererMode::Gpu, nullptr, false);
    EXPECT_FALSE(noGl.gpu);
    EXPECT_NE(noGl.reason.find("no OpenGL"), std::string::npos);
}
