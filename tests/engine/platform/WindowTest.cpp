/*
 * Checks two decisions made from text alone, so no window is opened: whether an OpenGL renderer
 * name means drawing on the processor, and which renderer an option's word selects.
 */
#include <gtest/gtest.h>

#include "engine/platform/Window.h"

namespace {

TEST(Window, RecognisesOpenGlThatRunsOnTheProcessor) {
  // The capitalised entry shows that case is ignored.
  for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                               "Mesa X11 swrast", "SwiftShader Device (Subzero)", "LLVMPIPE"})
    EXPECT_TRUE(engine::Window::IsSoftwareOpenGl(software)) << software;
  // The Radeon name contains "LLVM" although it is a graphics card, so matching on that word alone
  // would be wrong.
  for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
                          "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", "Apple M1", ""})
    EXPECT_FALSE(engine::Window::IsSoftwareOpenGl(gpu)) << gpu;
}

TEST(Window, RendererChoiceReadsTheOptionsNames) {
  EXPECT_EQ(engine::Window::ParseRendererChoice("auto"), engine::RendererChoice::Auto);
  EXPECT_EQ(engine::Window::ParseRendererChoice("gpu"), engine::RendererChoice::Gpu);
  EXPECT_EQ(engine::Window::ParseRendererChoice("software"), engine::RendererChoice::Software);
  // An unknown word falls back to Auto.
  EXPECT_EQ(engine::Window::ParseRendererChoice("vulkan"), engine::RendererChoice::Auto);
}

}  // namespace
