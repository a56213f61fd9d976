/*
 * Checks the Window helpers that judge a renderer's name, read the renderer option and work out
 * window sizes, all called statically on plain values without opening a window.
 */
#include <gtest/gtest.h>

#include "engine/platform/Window.h"

namespace {

TEST(Window, RecognisesOpenGlThatRunsOnTheProcessor) {
  for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                               "Mesa X11 swrast", "SwiftShader Device (Subzero)", "LLVMPIPE"})
    EXPECT_TRUE(engine::Window::IsSoftwareOpenGl(software)) << software;
  // One GPU name here contains "LLVM" and another "Mesa", so neither word alone may count as a
  // sign of software rendering.
  for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
                          "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", "Apple M1", ""})
    EXPECT_FALSE(engine::Window::IsSoftwareOpenGl(gpu)) << gpu;
}

TEST(Window, RendererChoiceReadsTheOptionsNames) {
  EXPECT_EQ(engine::Window::ParseRendererChoice("auto"), engine::RendererChoice::Auto);
  EXPECT_EQ(engine::Window::ParseRendererChoice("gpu"), engine::RendererChoice::Gpu);
  EXPECT_EQ(engine::Window::ParseRendererChoice("software"), engine::RendererChoice::Software);
  // An unknown name falls back to Auto.
  EXPECT_EQ(engine::Window::ParseRendererChoice("vulkan"), engine::RendererChoice::Auto);
}

// The first window takes three quarters of the display at 16:9; an asked-for size shrinks to fit, keeping its shape.
TEST(Window, FirstSizeIsFittedToTheDisplay) {
  struct Case {
    glm::ivec2 usable, first;
  };
  // A 1920 x 1050 display allows 1440 x 787.5; height is the tighter limit at 16:9, and both sides
  // come out even: 1398 x 786. The last two rows hit the 480 x 270 minimum, even where the display
  // is smaller.
  for (const Case& c : {Case{{1920, 1050}, {1398, 786}}, Case{{2560, 1400}, {1866, 1048}},
                        Case{{3840, 2160}, {2880, 1620}}, Case{{1366, 736}, {980, 550}}, Case{{1024, 1280}, {768, 432}},
                        Case{{500, 300}, {480, 270}}, Case{{100, 100}, {480, 270}}})
    EXPECT_EQ(engine::Window::FirstSizeFor(c.usable), c.first) << c.usable.x << "x" << c.usable.y;
}

TEST(Window, AskedForSizesShrinkToTheDisplayKeepingTheirShape) {
  struct Case {
    glm::ivec2 size, usable, fitted;
  };
  // For 3840 x 2160 the height limits: 1050 / 2160 * 3840 = 1866.67, cut to 1866. Sizes below the
  // minimum, zero and negative ones included, become 480 x 270.
  for (const Case& c : {Case{{1600, 900}, {1920, 1050}, {1600, 900}}, Case{{3840, 2160}, {1920, 1050}, {1866, 1050}},
                        Case{{1000, 2000}, {1920, 1050}, {525, 1050}}, Case{{200, 100}, {1920, 1050}, {480, 270}},
                        Case{{0, -5}, {1920, 1050}, {480, 270}}})
    EXPECT_EQ(engine::Window::FitInside(c.size, c.usable), c.fitted) << c.size.x << "x" << c.size.y;
}

}  // namespace
