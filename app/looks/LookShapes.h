#pragma once
// Turns a template's "look" (see LookData.h) into the drawing layer's shapes, in the object's local units.
// Plain shapes are read as written. Stickman parts ("draw": "torso", "head", "limb", "foot") take their size
// from the part's collider and their colours from the part's look and the stickman's palette (the root look:
// "line", "skin", "outfit", "accent"), and add the character's features (hats, a tie, bandages, a beard, ...).
// Props held by a diver ("draw": "box", "pitchfork") and the aiming arrow ("draw": "arrow") work the same way.
// A damaged look logs one line and draws nothing, never throws.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/Render.h"

namespace app {

// The collider of the object the look belongs to, in local units, projected on the picture plane.
struct LookGeometry {
  enum Kind { None, Capsule, Sphere, Box };
  Kind kind = None;
  glm::vec2 center{0.f};
  float radius = 0.f;
  float height = 0.f;   // capsule: whole length along local Y
  glm::vec2 size{0.f};  // box
};

struct LookPalette {
  engine::Color line = engine::Color::FromBytes(27, 27, 27);
  engine::Color skin = engine::Color::FromBytes(255, 255, 255);
  engine::Color outfit = engine::Color::FromBytes(255, 255, 255);
  engine::Color accent = engine::Color::FromBytes(27, 27, 27);

  // From a stickman's root look; missing keys keep the defaults.
  static LookPalette FromLook(const nlohmann::json& rootLook);
};

struct LookContext {
  LookGeometry geometry;
  LookPalette palette;
  glm::vec2 arrowEnd{2.5f, 0.f};  // the arrow's tip, local
  std::string source;             // for log lines: which object
};

// Outline width of every stickman part, in world units: thick enough to read at phone size.
constexpr float kStickmanOutline = 0.07f;

// Caps far above any look (the richest has 63 shapes, the longest outline 21 points): a look with more shapes,
// or a shape with more points, is left out with one warning, since every shape is drawn every frame.
constexpr size_t kMaxLookShapes = 256;
constexpr size_t kMaxShapePoints = 1024;

std::vector<engine::Shape> BuildLookShapes(const nlohmann::json& look, const LookContext& context);

// True for the looks of stickman parts and diver props (they are drawn in the diver's depth layer).
bool IsStickmanLook(const nlohmann::json& look);

}  // namespace app
