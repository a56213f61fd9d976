// Pictures published by name (a playing video) are drawn by the UI's sprites of that name: uploaded once per
// new picture, whatever the number of draws, and a picture of the wrong size never replaces the last good one.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureStreams.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/internal/UiPainter.h"

namespace {

std::vector<std::uint8_t> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = 255;
  }
  return pixels;
}

class PictureStreamsTest : public testing::Test {
 protected:
  // The middle of the output after drawing a full-canvas sprite of the stream's name.
  SDL_Color DrawMiddle() {
    painter.Clear(engine::Color::FromBytes(0, 0, 0));
    ui.SetStreams(&streams);
    ui.Draw(list, engine::CanvasScaler({320, 180}));
    painter.Flush();
    SDL_Surface* s = target.GetSurface();
    const Uint32 value = static_cast<Uint32*>(s->pixels)[90 * s->pitch / 4 + 160];
    SDL_Color c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  void SetUp() override {
    list.commands.push_back(engine::UiSprite{"video", {0, 0, 1280, 720}, {1.f, 1.f, 1.f, 1.f}});
  }

  engine::SurfaceTarget target{{320, 180}};
  engine::Painter painter{target.GetRenderer()};
  engine::SpriteAtlas atlas{target.GetRenderer()};
  engine::FontLibrary fonts;
  engine::TextRenderer text{target.GetRenderer(), fonts};
  engine::UiPainter ui{painter, atlas, text};
  engine::UiDrawList list;
  engine::PictureStreams streams;
};

TEST_F(PictureStreamsTest, ASpriteOfTheNameShowsTheNewestPictureUploadedOncePerPicture) {
  ASSERT_TRUE(streams.Publish("video", 16, 9, Solid(16, 9, 255, 0, 0)));
  EXPECT_EQ(DrawMiddle().r, 255);
  EXPECT_EQ(DrawMiddle().g, 0);
  ASSERT_NE(ui.GetStreamTextures(), nullptr);
  EXPECT_EQ(ui.GetStreamTextures()->GetUploads(), 1u);  // two draws, one picture

  // Two pictures between draws: only the newest is uploaded; a new size makes a new texture.
  streams.Publish("video", 16, 9, Solid(16, 9, 0, 0, 255));
  streams.Publish("video", 32, 18, Solid(32, 18, 0, 255, 0));
  const SDL_Color c = DrawMiddle();
  EXPECT_EQ(c.g, 255);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(ui.GetStreamTextures()->GetUploads(), 2u);
  EXPECT_EQ(streams.GetVersion("video"), 3u);
}

TEST_F(PictureStreamsTest, APictureOfTheWrongSizeIsRefusedWithOneLineAndTheLastOneStays) {
  engine::LogCapture log;
  ASSERT_TRUE(streams.Publish("video", 4, 4, Solid(4, 4, 255, 0, 0)));
  EXPECT_FALSE(streams.Publish("video", 4, 4, Solid(4, 3, 0, 255, 0)));     // too few bytes
  EXPECT_FALSE(streams.Publish("video", 0, 4, {}));                         // empty
  EXPECT_FALSE(streams.Publish("video", 5000, 1, Solid(5000, 1, 0, 0, 0)));  // past the largest side
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("picture stream \"video\""));
  EXPECT_EQ(streams.GetVersion("video"), 1u);
  EXPECT_EQ(DrawMiddle().r, 255);
}

TEST_F(PictureStreamsTest, ARemovedStreamIsNoLongerDrawn) {
  streams.Publish("video", 8, 8, Solid(8, 8, 255, 255, 255));
  EXPECT_EQ(DrawMiddle().r, 255);
  streams.Remove("video");
  EXPECT_FALSE(streams.Has("video"));
  atlas.Register("video", {8, 8}, [](engine::Painter&, glm::vec2) {});  // what the name means without a stream
  EXPECT_EQ(DrawMiddle().r, 0);
}

}  // namespace
