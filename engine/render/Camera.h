#pragma once
// An orthographic side-view camera on a game object: it looks along +Z from its object's position, and
// `orthographicSize` is half the visible height in world units. Pure data and maths (no SDL), so camera code such
// as the gameplay follower runs headless. The renderer tells it the output size each frame and draws with the
// main camera: the first active camera tagged "MainCamera", else the first active camera.
//
// A camera on a child object is a second layer of the same picture (drawn by the same view); whoever changes
// the parent's size copies it to the child, so both always show the same area.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Camera2D.h"

namespace engine {

class Scene;

class Camera : public Component {
 public:
  static constexpr const char* MainCameraTag = "MainCamera";

  float GetOrthographicSize() const { return orthographicSize_; }
  // Sizes at or below Camera2D::MinOrthographicSize (and NaN) are held at that minimum.
  void SetOrthographicSize(float size);

  // Output pixels the camera draws to (the window's drawable size); 1280 x 720 until a renderer sets it.
  glm::ivec2 GetPixelSize() const { return pixelSize_; }
  void SetPixelSize(glm::ivec2 size);
  float GetAspect() const { return static_cast<float>(pixelSize_.x) / pixelSize_.y; }

  // The narrowest view (width / height) this camera keeps; 0, the default, keeps none. On a narrower output the
  // view grows taller instead of losing its sides, so what was framed at that shape stays in view at any other.
  float GetMinAspect() const { return minAspect_; }
  void SetMinAspect(float aspect) { minAspect_ = aspect > 0.f ? aspect : 0.f; }
  // Half the height the output shows: the orthographic size, grown for an output narrower than the min aspect.
  float GetShownOrthographicSize() const;

  // The 2D view of this camera now: its object's world X and Y, its size and its pixel size.
  Camera2D GetView() const;

  // Screen points are output pixels, origin top-left, Y down; z is the distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

  // The camera the scene is drawn with, or null when there is none.
  static Camera* GetMain(const Scene& scene);

 private:
  float orthographicSize_ = 5.f;
  glm::ivec2 pixelSize_{1280, 720};
  float minAspect_ = 0.f;
};

}  // namespace engine
