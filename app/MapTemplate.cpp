/*
 * Turns the parsed JSON of a map into a checked MapTemplate, or into one logged error and no
 * template. FromJson drives the work: id and stages first, then water, objects, clouds and
 * backgrounds, with small readers that throw a TemplateError naming the place of the fault. Only
 * FromJson catches, so a reader never has to hand back a half-valid part. Lengths and the object
 * count are checked before the lists are read; checks that need the whole template, such as the
 * object a stage names and the total of shapes, come after the parts they look at.
 */
#include "app/MapTemplate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/TemplateFields.h"
#include "engine/core/Core.h"

namespace app {
namespace {

using fields::Need;
using fields::Number;
using fields::NumberOr;
using fields::TemplateError;
using fields::Vector;

// The test is written as "not above 0" so that a NaN is refused as well as zero and negatives.
float Positive(const nlohmann::json& value, const std::string& where) {
  const float f = Number(value, where);
  if (!(f > 0.f)) throw TemplateError(where + " must be above 0");
  return f;
}

// The fallback stands in only for an absent key; a present value of another type, such as 1 or
// "true", is an error.
bool BoolOr(const nlohmann::json& object, const char* key, bool fallback, const std::string& where) {
  if (!object.contains(key)) return fallback;
  if (!object.at(key).is_boolean()) throw TemplateError(where + "." + key + " is not true or false");
  return object.at(key).get<bool>();
}

// An absent key and an empty text both come back empty, so a caller that requires the text tests
// for empty, as ReadObject does for the name.
std::string TextOr(const nlohmann::json& object, const char* key, const std::string& where) {
  if (!object.contains(key)) return {};
  if (!object.at(key).is_string()) throw TemplateError(where + "." + key + " is not a text");
  return object.at(key).get<std::string>();
}

// Every object of a site is drawn: a look is required, an object or a non-empty array of shapes.
nlohmann::json Look(const nlohmann::json& object, const std::string& where) {
  const auto& look = Need(object, "look", where);
  // A look may be one shape as an object or several as an array. {}, [] and any other type are
  // refused with the same message.
  if (!(look.is_object() && !look.empty()) && !(look.is_array() && !look.empty()))
    throw TemplateError(where + ".look is empty");
  return look;
}

MapStageTemplate ReadStage(const nlohmann::json& json, const std::string& where) {
  MapStageTemplate s;
  const auto& camera = Need(json, "camera", where);
  if (!camera.is_array() || camera.size() != 3) throw TemplateError(where + ".camera is not [x, y, size]");
  for (int i = 0; i < 3; ++i) s.camera[i] = Number(camera[i], where + ".camera");
  if (!(s.camera[2] > 0.f)) throw TemplateError(where + ".camera size must be above 0");
  s.cone = Number(Need(json, "cone", where), where + ".cone");
  const glm::vec3 spawn = Vector(Need(json, "spawn", where), where + ".spawn");
  // Only x and y of the spawn are kept.
  s.spawn = {spawn.x, spawn.y};
  // A spawn exactly at the surface is refused too, so a diver starts above the water.
  if (s.spawn.y <= MapTemplate::kWaterSurfaceY) throw TemplateError(where + ".spawn is under the water");
  // The sea lies towards larger X: with a spawn at x 10 the cone must be beyond 10, and 10 itself
  // is refused.
  if (s.cone <= s.spawn.x) throw TemplateError(where + ".cone is not seaward of the spawn");
  s.on = TextOr(json, "on", where);
  return s;
}

// Writes into the object being read. A missing shape reads as an empty text and so ends in the
// box-or-sphere error.
void ReadCollider(const nlohmann::json& json, MapObjectTemplate& o, const std::string& where) {
  const std::string shape = TextOr(json, "shape", where);
  if (shape == "box") {
    o.shape = MapObjectTemplate::Box;
    o.size = Vector(Need(json, "size", where), where + ".size");
    // Must run before the test below, which would otherwise refuse a size without depth: [4, 2]
    // becomes 4 by 2 by 6. A depth written as 0 is replaced as well.
    if (o.size.z == 0.f) o.size.z = 6.f;  // [w, h]: the stage's usual depth
    if (o.size.x <= 0.f || o.size.y <= 0.f || o.size.z <= 0.f) throw TemplateError(where + ".size must be above 0");
  } else if (shape == "sphere") {
    o.shape = MapObjectTemplate::Sphere;
    o.radius = Positive(Need(json, "radius", where), where + ".radius");
  } else {
    throw TemplateError(where + ".shape must be box or sphere");
  }
  if (json.contains("center")) o.center = Vector(json.at("center"), where + ".center");
  o.trigger = BoolOr(json, "trigger", false, where);
}

MapObjectTemplate ReadObject(const nlohmann::json& json, const std::string& where) {
  if (!json.is_object()) throw TemplateError(where + " is not an object");
  MapObjectTemplate o;
  o.name = TextOr(json, "name", where);
  if (o.name.empty()) throw TemplateError(where + ": \"name\" is missing");
  // From here on messages carry the name too, such as: object 2 "Pier".position. Children extend
  // the same path, so a fault deep in the tree can be found.
  const std::string at = where + " \"" + o.name + "\"";
  o.tag = TextOr(json, "tag", at);
  o.position = Vector(Need(json, "position", at), at + ".position");
  o.rotation = NumberOr(json, "rotation", 0.f, at);
  if (json.contains("collider")) ReadCollider(json.at("collider"), o, at + ".collider");
  if (json.contains("body")) {
    const auto& body = json.at("body");
    o.hasBody = true;
    // A body with no further fields has mass 1, is kinematic and has no drag; a template must say
    // "kinematic": false to get a dynamic one.
    o.mass = body.contains("mass") ? Positive(body.at("mass"), at + ".body.mass") : 1.f;
    o.kinematic = BoolOr(body, "kinematic", true, at + ".body");
    o.drag = NumberOr(body, "drag", 0.f, at + ".body");
  }
  o.prop = TextOr(json, "prop", at);
  const auto& props = MapTemplate::PropNames();
  if (!o.prop.empty() && std::find(props.begin(), props.end(), o.prop) == props.end())
    throw TemplateError(at + ".prop \"" + o.prop + "\" is not a known prop");
  // Left at the struct's own default when absent.
  if (json.contains("rotateAmount")) o.rotateAmount = Number(json.at("rotateAmount"), at + ".rotateAmount");
  // Children go through this reader as well, so a nested object needs its own name, position and
  // look.
  o.look = Look(json, at);
  if (json.contains("children")) {
    const auto& children = json.at("children");
    if (!children.is_array()) throw TemplateError(at + ".children is not a list");
    for (size_t i = 0; i < children.size(); ++i)
      o.children.push_back(ReadObject(children[i], at + ".children[" + std::to_string(i) + "]"));
  }
  return o;
}

MapWaterTemplate ReadWater(const nlohmann::json& json) {
  MapWaterTemplate w;
  w.left = Number(Need(json, "left", "water"), "water.left");
  w.right = Number(Need(json, "right", "water"), "water.right");
  if (w.right <= w.left) throw TemplateError("water.right must be right of water.left");
  w.depth = json.contains("depth") ? Positive(json.at("depth"), "water.depth") : 60.f;
  w.look = Look(json, "water");
  return w;
}

// The objects of a list and of all their children, counted before any is read; stops counting past the cap
// (the nesting is bounded by the JSON reader's depth limit).
size_t CountObjects(const nlohmann::json& objects, size_t counted = 0) {
  if (!objects.is_array()) return counted;
  for (const auto& o : objects) {
    if (++counted > MapTemplate::kMaxObjects) return counted;
    if (o.is_object() && o.contains("children")) counted = CountObjects(o.at("children"), counted);
  }
  return counted;
}

// An array counts its entries, a single object counts 1, and null counts 0, as for the cloud look
// of a map without clouds.
size_t CountShapes(const nlohmann::json& look) { return look.is_array() ? look.size() : (look.is_null() ? 0 : 1); }

// Children are included: an object with three shapes and a child with one give 4.
size_t CountShapes(const std::vector<MapObjectTemplate>& objects) {
  size_t n = 0;
  for (const MapObjectTemplate& o : objects) n += CountShapes(o.look) + CountShapes(o.children);
  return n;
}

size_t CountShapes(const MapTemplate& t) {
  size_t n = CountShapes(t.objects) + CountShapes(t.water.look) + CountShapes(t.cloudLook);
  for (const nlohmann::json& background : t.backgrounds) n += CountShapes(background);
  return n;
}

}  // namespace

// Searches depth first, an object before its children and those before its next sibling, so the
// first match in that order wins when names repeat. The pointer leads into the given vector and is
// valid only while that is unchanged.
const MapObjectTemplate* FindObject(const std::vector<MapObjectTemplate>& objects, const std::string& name) {
  for (const MapObjectTemplate& o : objects) {
    if (o.name == name) return &o;
    if (const MapObjectTemplate* found = FindObject(o.children, name)) return found;
  }
  return nullptr;
}

// ReadObject refuses a prop that is not in this list, so a new prop must be added here before a
// template can use it. The list is built on the first call and lives until the program ends.
const std::vector<std::string>& MapTemplate::PropNames() {
  static const std::vector<std::string> names = {"Chair",          "MotorBike",     "WoodenBox",
                                                 "BoosterJump",    "RotatePingpong", "FloatingObject"};
  return names;
}

std::optional<MapTemplate> MapTemplate::FromJson(const nlohmann::json& json, const std::string& source) {
  try {
    if (!json.is_object()) throw TemplateError("not an object");
    MapTemplate t;
    const auto& id = Need(json, "id", "template");
    // The type is tested first, so the comparisons only see integers; 3.0 is refused because JSON
    // reads it as a floating-point number.
    if (!id.is_number_integer() || id < 0 || id > 999) throw TemplateError("\"id\" is not an integer of 0..999");
    t.id = id.get<int>();
    t.name = TextOr(json, "name", "template");
    const auto& stages = Need(json, "stages", "template");
    if (!stages.is_array()) throw TemplateError("\"stages\" is not a list");
    if (stages.size() < kMinStages || stages.size() > kMaxStages)
      throw TemplateError("a map has 4 to 7 stages, not " + std::to_string(stages.size()));
    for (size_t i = 0; i < stages.size(); ++i) t.stages.push_back(ReadStage(stages[i], "stage " + std::to_string(i)));
    t.water = ReadWater(Need(json, "water", "template"));
    const auto& objects = Need(json, "objects", "template");
    if (!objects.is_array()) throw TemplateError("\"objects\" is not a list");
    // Counted on the raw JSON, so an oversized tree is refused before objects are built from it.
    if (CountObjects(objects) > kMaxObjects)
      throw TemplateError("more than " + std::to_string(kMaxObjects) + " objects (children included); refused");
    for (size_t i = 0; i < objects.size(); ++i)
      t.objects.push_back(ReadObject(objects[i], "object " + std::to_string(i)));
    // Needs the objects, so it cannot be part of ReadStage. An empty "on" names nothing and
    // passes; a name may also belong to a nested child.
    for (size_t i = 0; i < t.stages.size(); ++i)
      if (!t.stages[i].on.empty() && !FindObject(t.objects, t.stages[i].on))
        throw TemplateError("stage " + std::to_string(i) + ".on \"" + t.stages[i].on + "\" is not an object");
    if (json.contains("clouds")) {
      const auto& clouds = json.at("clouds");
      // The cast cuts off fractions, so 3.7 gives 3 clouds. A look is required only when at least
      // one cloud is left.
      t.cloudCount = static_cast<int>(NumberOr(clouds, "count", 0.f, "clouds"));
      if (t.cloudCount < 0 || t.cloudCount > 64) throw TemplateError("clouds.count must be 0 to 64");
      if (t.cloudCount > 0) t.cloudLook = Look(clouds, "clouds");
    }
    if (json.contains("backgrounds")) {
      const auto& backgrounds = json.at("backgrounds");
      t.autoBackground = BoolOr(backgrounds, "auto", false, "backgrounds");
      const auto& pictures = Need(backgrounds, "pictures", "backgrounds");
      if (!pictures.is_array()) throw TemplateError("backgrounds.pictures is not a list");
      if (pictures.size() > kMaxBackgrounds)
        throw TemplateError(std::to_string(pictures.size()) + " background pictures, at most " +
                            std::to_string(kMaxBackgrounds) + "; refused");
      for (size_t i = 0; i < pictures.size(); ++i) {
        // Look expects its shapes under the key "look", while a picture is the bare look, so it is
        // wrapped to pass the same check.
        const nlohmann::json holder = {{"look", pictures[i]}};
        t.backgrounds.push_back(Look(holder, "backgrounds.pictures[" + std::to_string(i) + "]"));
      }
    }
    // The limit covers the looks of objects, water, clouds and backgrounds together, so it can be
    // tested only once all are read.
    if (const size_t shapes = CountShapes(t); shapes > kMaxLookShapes)
      throw TemplateError(std::to_string(shapes) + " shapes in its looks, at most " + std::to_string(kMaxLookShapes) +
                          "; refused");
    return t;
  } catch (const TemplateError& e) {
    engine::Log::Error("map template " + source + ": " + e.what());
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Error("map template " + source + ": " + e.what());
  }
  return std::nullopt;
}

}  // namespace app
