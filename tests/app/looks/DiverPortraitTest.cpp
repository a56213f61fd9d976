// A diver turned half round about the vertical (a trick done facing the board) must be drawn as the mirror
// image of the same pose facing the sea, never as that picture turned upside down; and its drawn limbs must
// meet at their joints. Every stickman, every trick's tuck, and the standing, crouching and flying poses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <SDL2/SDL.h>

#include "app/StickmanFactory.h"
#include "app/looks/DiverPortrait.h"
#include "app/looks/GameRenderer.h"
#include "diving/Stickman.h"
#include "diving/StickmanTuckData.h"
#include "engine/render/SurfaceTarget.h"
#include "support/GameFixture.h"

namespace {

constexpr glm::ivec2 kPicture{224, 224};
constexpr float kPixelsPerUnit = 36.f;

struct NamedPose {
  std::string name;
  std::vector<float> angles;
  float bodyAngle = 0.f;
};

// The moments of a jump as the game poses them, with the torso tilted as it is then (a tuck mid-spin).
std::vector<NamedPose> JumpPoses(const nlohmann::json& tricks) {
  std::vector<NamedPose> poses = {
      {"standing", {}, 0.f},
      // The crouch, with the arms forward (as facing the sea) and back (as facing the board).
      {"crouch, arms forward", {0.f, 150.f, 45.f, 150.f, 45.f, 90.f, -90.f, 30.f, 90.f, -90.f, 30.f}, -30.f},
      {"crouch, arms back", {0.f, -15.f, 0.f, -15.f, 0.f, 90.f, -90.f, 30.f, 90.f, -90.f, 30.f}, -30.f},
      {"flight", {0.f, 150.f, 30.f, 150.f, 30.f, 0.f, -15.f, -45.f, 0.f, -15.f, -45.f}, 60.f},
  };
  for (const nlohmann::json& row : tricks) {
    auto trick = StickmanTuckData::FromCatalogRow(row);
    if (!trick) continue;
    NamedPose tuck{"tuck of trick " + std::to_string(trick->id), {}, 200.f};
    for (int angle : trick->jointPose) tuck.angles.push_back(static_cast<float>(angle > 180 ? angle - 360 : angle));
    poses.push_back(tuck);
  }
  return poses;
}

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(SDL_Surface* surface, int x, int y) {
  const Uint32 value = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
  return {r, g, b};
}

bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 60; }

// Pixels of `picture` that have no pixel of a like colour within `reach` pixels at the mirrored place of `other`
// (mirrored about the picture's middle column).
int UnmirroredPixels(SDL_Surface* picture, SDL_Surface* other, int reach) {
  const int w = picture->w, h = picture->h;
  int unmatched = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb c = PixelAt(picture, x, y);
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy) {
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const int mx = w - 1 - x + dx, my = y + dy;
          if (mx >= 0 && mx < w && my >= 0 && my < h) found = Near(c, PixelAt(other, mx, my));
        }
      }
      unmatched += !found;
    }
  }
  return unmatched;
}

int FigurePixels(SDL_Surface* picture) {
  const engine::Color c = app::DiverPortrait::kBackground;
  const Rgb back{engine::ToColorByte(c.r), engine::ToColorByte(c.g), engine::ToColorByte(c.b)};
  int count = 0;
  for (int y = 0; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) count += !Near(PixelAt(picture, x, y), back);
  }
  return count;
}

void MaybeSave(const engine::SurfaceTarget& target, const std::string& name) {
  if (const char* dir = std::getenv("SPLORNA_SHOT_DIR")) target.WritePng(std::string(dir) + "/" + name);
}

class DiverPortraitTest : public GameFixture {
 protected:
  engine::GameObject& SpawnDiver(int stickid) {
    auto prefab = app::StickmanFactory::Load(*resources, stickid);
    EXPECT_TRUE(prefab);
    Stickman* diver = app::StickmanFactory::Spawn(engine->GetScene(), *prefab, {0.f, 0.f, 0.f});
    EXPECT_TRUE(diver);
    return diver->GetGameObject();
  }
  static glm::vec2 TorsoOf(engine::GameObject& root) {
    return glm::vec2(root.GetTransform().Find("Body")->GetPosition());
  }
  nlohmann::json Tricks() const {
    auto tricks = resources->LoadJson("TuckData.json");
    EXPECT_TRUE(tricks && tricks->is_array() && tricks->size() == 22);
    return tricks ? *tricks : nlohmann::json::array();
  }
};

TEST_F(DiverPortraitTest, EveryPoseFacingTheBoardIsTheMirrorImageOfItFacingTheSea) {
  const std::vector<NamedPose> poses = JumpPoses(Tricks());
  ASSERT_EQ(poses.size(), 4u + 22u);
  std::vector<std::string> broken;
  for (int id = 0; id < app::StickmanFactory::kStickmanCount; ++id) {
    engine::GameObject& root = SpawnDiver(id);
    for (const NamedPose& pose : poses) {
      engine::SurfaceTarget forward(kPicture), backward(kPicture);
      app::DiverPortrait::Pose(root, pose.angles, false, pose.bodyAngle);
      app::DiverPortrait::Draw(*engine, forward, TorsoOf(root), kPixelsPerUnit);
      app::DiverPortrait::Pose(root, pose.angles, true, pose.bodyAngle);
      app::DiverPortrait::Draw(*engine, backward, TorsoOf(root), kPixelsPerUnit);
      const int figure = FigurePixels(forward.GetSurface());
      ASSERT_GT(figure, 1500) << "stickman " << id << ", " << pose.name << ": the diver is in the picture";
      // Within two pixels either way, each pixel of one has its like in the mirror of the other; a few edge
      // pixels of the smallest round shapes (eyes, buttons) may differ, as their outlines are traced from one
      // side. Drawn upside down instead, half the figure's pixels are off.
      const int off = UnmirroredPixels(backward.GetSurface(), forward.GetSurface(), 2) +
                      UnmirroredPixels(forward.GetSurface(), backward.GetSurface(), 2);
      if (off * 100 > figure) {
        broken.push_back("stickman " + std::to_string(id) + ", " + pose.name + ": " + std::to_string(off) +
                         " pixels of " + std::to_string(figure) + " off the mirror");
        const std::string stem = "mirror_" + std::to_string(id) + "_" + std::to_string(broken.size());
        MaybeSave(forward, stem + "_sea.png");
        MaybeSave(backward, stem + "_board.png");
      }
    }
    engine->GetScene().Destroy(root);
    engine->RunFrames(1);
  }
  std::string list;
  for (const std::string& line : broken) list += line + "\n";
  EXPECT_TRUE(broken.empty()) << broken.size() << " poses drawn off their mirror image:\n" << list;
}

TEST_F(DiverPortraitTest, TheLimbsOfADiverFacingTheBoardMeetAtEveryJoint) {
  const std::vector<NamedPose> poses = JumpPoses(Tricks());
  engine::GameObject& root = SpawnDiver(0);
  int checked = 0;
  for (const NamedPose& pose : poses) {
    for (float spin : {0.f, 90.f, 180.f, 270.f}) {
      app::DiverPortrait::Pose(root, pose.angles, true, pose.bodyAngle + spin);
      for (const auto& gap : app::DiverPortrait::DrawnJointGaps(root)) {
        EXPECT_LT(gap.gap, 0.02f) << pose.name << " turned " << spin << ": " << gap.part << " floats off its parent";
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, static_cast<int>(poses.size()) * 4 * 11);
}

// The physics poses the diver as the game does (its own base and crouch poses, then the tuck's springs in
// flight); drawn from the physics' interpolated poses, its limbs still meet.
TEST_F(DiverPortraitTest, ADiverTuckingFacingTheBoardIsDrawnWithItsLimbsJoined) {
  const nlohmann::json tricks = Tricks();
  for (const nlohmann::json& row : tricks) {
    auto trick = StickmanTuckData::FromCatalogRow(row);
    ASSERT_TRUE(trick);
    if (!trick->isBackWards) continue;
    SCOPED_TRACE("trick " + std::to_string(trick->id));
    auto prefab = app::StickmanFactory::Load(*resources, 0);
    ASSERT_TRUE(prefab);
    Stickman* diver = app::StickmanFactory::Spawn(engine->GetScene(), *prefab, {0.f, 20.f, 0.f});
    ASSERT_TRUE(diver);
    engine->RunFrames(1);
    diver->SetStickBasePose(true);
    engine->RunFrames(5);
    EXPECT_LT(app::DiverPortrait::LargestGap(app::DiverPortrait::DrawnJointGaps(
                  diver->GetGameObject(), app::GameRenderer::InterpolatedPoses(*engine))),
              0.05f)
        << "standing";
    diver->SetStickPreparePose(true);
    engine->RunFrames(5);
    EXPECT_LT(app::DiverPortrait::LargestGap(app::DiverPortrait::DrawnJointGaps(
                  diver->GetGameObject(), app::GameRenderer::InterpolatedPoses(*engine))),
              0.05f)
        << "crouching";
    diver->SetBodyKinematic(false);
    diver->SetBehaviourCustom(row["jointPose"].get<std::string>());
    float largest = 0.f;
    for (int frame = 0; frame < 45; ++frame) {
      engine->RunFrames(1);
      largest = std::max(largest, app::DiverPortrait::LargestGap(app::DiverPortrait::DrawnJointGaps(
                                      diver->GetGameObject(), app::GameRenderer::InterpolatedPoses(*engine))));
    }
    EXPECT_LT(largest, 0.05f) << "tucking in the air";
    engine->GetScene().Destroy(diver->GetGameObject());
    engine->RunFrames(1);
  }
}

}  // namespace
