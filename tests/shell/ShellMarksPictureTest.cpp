// The shell's marks as a player sees them, read back from the drawn frame (the screenshot mode's software
// renderer): the keyboard focus is a bright frame around the button and leaves the button's own colours as
// they are; the rate-us panel's stars not chosen yet still show on the white card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <stb/stb_image.h>

#include "app/Screenshot.h"
#include "engine/ui/Ui.h"
#include "shell/DailyBonusUI.h"
#include "shell/KeyboardNavigation.h"
#include "shell/RateUsPanel.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

// A colour in 0 to 255 steps. The distance adds up the differences of the three channels, so it
// runs from 0 to 765: (10, 20, 30) and (12, 18, 35) are 2 + 2 + 5 = 9 apart.
struct Rgb {
  int r = 0, g = 0, b = 0;
  int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// Lets the failure messages below print a colour as three numbers.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The cast cuts off the fraction, so half a step is added first to round: 0.5 gives 127.5, then
// 128. The channels are expected to be in 0 to 1.
Rgb Bytes(engine::UiColor c) {
  return {static_cast<int>(c.r * 255.f + 0.5f), static_cast<int>(c.g * 255.f + 0.5f),
          static_cast<int>(c.b * 255.f + 0.5f)};
}

// One drawn frame, kept as pixels.
class Picture {
 public:
  // Draws the frame to a file and decodes it again. If either step fails pixels_ stays null, so
  // check IsValid before reading. Asking for four channels fixes the pixel size that At counts
  // with, whatever the file holds.
  Picture(app::ScreenshotTarget& shot, const std::string& path) {
    if (!shot.Write(path)) return;
    int channels = 0;
    pixels_ = stbi_load(path.c_str(), &width_, &height_, &channels, 4);
  }
  ~Picture() { stbi_image_free(pixels_); }
  // The pixel buffer has one owner; a copy would free it a second time.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool IsValid() const { return pixels_ != nullptr; }
  // Needs a valid picture. Points outside it are clamped to the nearest edge pixel. Rows follow
  // one another at four bytes a pixel, so in a 1280-wide picture (3, 2) starts at byte (2 * 1280 +
  // 3) * 4 = 10252. The alpha byte is left out.
  Rgb At(glm::vec2 pixel) const {
    const int x = std::clamp(static_cast<int>(pixel.x), 0, width_ - 1);
    const int y = std::clamp(static_cast<int>(pixel.y), 0, height_ - 1);
    const unsigned char* p = pixels_ + (y * width_ + x) * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  unsigned char* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

class ShellMarksPictureTest : public ::testing::Test {
 protected:
  void Start(const std::string& scene) {
    // The last argument of 0 keeps a resource folder that the environment already names.
    setenv("SPLORNA_RESOURCES", ResourceRoot().string().c_str(), 0);
    game = std::make_unique<ShellGame>(data.Path(), clock, scene);
    shot = std::make_unique<app::ScreenshotTarget>(game->Engine());
    game->Frames(2);
  }
  std::string File(const std::string& name) const { return (pictures.Path() / name).string(); }
  glm::vec2 Pixel(glm::vec2 canvas) { return game->Engine().GetService<engine::UiCanvas>()->CanvasToScreen(canvas); }

  TempDir data, pictures;
  TestClock clock;
  std::unique_ptr<ShellGame> game;
  // Declared after the game, so it is destroyed before the engine it was made with.
  std::unique_ptr<app::ScreenshotTarget> shot;
};

TEST_F(ShellMarksPictureTest, TheFocusIsAFrameAroundTheButtonNotAWashOverIt) {
  Start("MenuGame");
  // The daily bonus would lie over the menu and take part in the picture, so it is hidden and
  // given half a second to go.
  game->Engine().GetScene().FindObjectOfType<DailyBonusUI>()->Hide();
  game->Seconds(0.5);
  auto& nav = *game->Engine().GetScene().FindObjectOfType<KeyboardNavigation>();
  // This picture has to be taken before Tab, as it is the measure of how the button looks without
  // focus.
  const Picture before(*shot, File("before.png"));
  game->PressKey(engine::Key::Tab);
  ASSERT_NE(nav.GetFocused(), nullptr);
  const Picture focused(*shot, File("focused.png"));
  ASSERT_TRUE(before.IsValid() && focused.IsValid());

  const engine::UiBounds face = nav.GetFocused()->GetTarget()->GetBounds();
  const float x = face.GetCenter().x;  // the pill's straight top edge: the face's own colour, no caption
  // Canvas y grows upward, so max.y is the top edge and this point lies 4 units inside it.
  const glm::vec2 onFace = Pixel({x, face.max.y - 4.f});
  EXPECT_LE(focused.At(onFace).DistanceTo(before.At(onFace)), 6)
      << "the focused face " << focused.At(onFace) << " should look as it did " << before.At(onFace);
  // Past the edge comes the gap and then the ring, so half the ring's width more lands in the
  // middle of the ring.
  const glm::vec2 onFrame =
      Pixel({x, face.max.y + KeyboardNavigation::kRingGap + KeyboardNavigation::kRingWidth * 0.5f});
  EXPECT_LE(focused.At(onFrame).DistanceTo(Bytes(KeyboardNavigation::kRingColor)), 30)
      << "above the focused button: " << focused.At(onFrame);
  // Matching the ring's colour is not enough: the same spot must also have changed clearly from
  // the unfocused picture.
  EXPECT_GE(focused.At(onFrame).DistanceTo(before.At(onFrame)), 120) << "the frame does not stand out";
}

TEST_F(ShellMarksPictureTest, TheStarsNotChosenStillShowOnTheWhiteCard) {
  Start("Splorna");
  RateUsPanel& rate = *RateUsPanel::instance;
  // The panel comes up on the sixth request, so the five before it only count.
  for (int i = 0; i < 6; ++i) rate.ShowRate();
  ASSERT_TRUE(rate.IsShown());
  game->Seconds(0.5);  // popped in
  // Index 1 chooses two stars, which leaves the last three unlit.
  rate._SelectStar(&rate.stars[1]->GetGameObject().GetTransform());
  game->Frames(1);
  const Picture picture(*shot, File("rate.png"));
  ASSERT_TRUE(picture.IsValid());
  engine::Transform* row = rate.stars[0]->GetGameObject().GetTransform().GetParent();
  const engine::UiBounds card = row->GetParent()->GetGameObject().GetComponent<engine::Widget>()->GetBounds();
  // The card's colour is measured near its lower edge and not assumed, so the stars are compared
  // with what was really drawn.
  const Rgb white = picture.At(Pixel({card.GetCenter().x, card.min.y + 12.f}));
  for (int i = 0; i < 5; ++i) {
    const engine::UiBounds star = rate.stars[i]->GetBounds();
    // A little below the middle: inside the star's body, between its arms.
    const Rgb inside = picture.At(Pixel(star.GetCenter() - glm::vec2(0.f, star.GetSize().y * 0.05f)));
    EXPECT_GE(inside.DistanceTo(white), 50) << "star " << i << " " << inside << " on the card " << white;
  }
}

}  // namespace
