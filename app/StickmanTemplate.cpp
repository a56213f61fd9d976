#include "app/StickmanTemplate.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "app/TemplateFields.h"
#include "diving/GlobalParam.h"
#include "engine/core/Log.h"

namespace app {
namespace {

using fields::Need;
using fields::Number;
using fields::NumberOr;
using fields::TemplateError;
using fields::Vector;

const std::array<std::string_view, 12> kPartNames = {
    GlobalParam::BODY,          GlobalParam::HEAD,         GlobalParam::ARM_RIGHT_UP, GlobalParam::ARM_RIGHT_LOW,
    GlobalParam::ARM_LEFT_UP,   GlobalParam::ARM_LEFT_LOW, GlobalParam::LEG_RIGHT_UP, GlobalParam::LEG_RIGHT_LOW,
    GlobalParam::FOOT_RIGHT,    GlobalParam::LEG_LEFT_UP,  GlobalParam::LEG_LEFT_LOW, GlobalParam::FOOT_LEFT};

float Positive(const nlohmann::json& object, const char* key, const std::string& where) {
  const float value = Number(Need(object, key, where), where + "." + key);
  if (!(value > 0.f)) throw TemplateError(where + "." + key + " must be above 0");
  return value;
}

glm::vec3 VectorOr(const nlohmann::json& object, const char* key, glm::vec3 fallback, const std::string& where) {
  return object.contains(key) ? Vector(object.at(key), where + "." + key) : fallback;
}

ColliderTemplate ReadCollider(const nlohmann::json& json, const std::string& where) {
  ColliderTemplate c;
  const auto& shape = Need(json, "shape", where);
  c.center = VectorOr(json, "center", glm::vec3(0.f), where);
  if (shape == "capsule") {
    c.shape = ColliderTemplate::Capsule;
    c.radius = Positive(json, "radius", where);
    c.height = Positive(json, "height", where);
    c.direction = static_cast<int>(NumberOr(json, "direction", 1.f, where));
    if (c.direction < 0 || c.direction > 2) throw TemplateError(where + ".direction must be 0, 1 or 2");
  } else if (shape == "sphere") {
    c.shape = ColliderTemplate::Sphere;
    c.radius = Positive(json, "radius", where);
  } else if (shape == "box") {
    c.shape = ColliderTemplate::Box;
    c.size = Vector(Need(json, "size", where), where + ".size");
    if (c.size.x <= 0.f || c.size.y <= 0.f || c.size.z <= 0.f) throw TemplateError(where + ".size must be above 0");
  } else {
    throw TemplateError(where + ".shape must be capsule, sphere or box");
  }
  return c;
}

HingeTemplate ReadHinge(const nlohmann::json& json, const std::string& where) {
  HingeTemplate h;
  h.anchor = VectorOr(json, "anchor", glm::vec3(0.f), where);
  h.axis = VectorOr(json, "axis", glm::vec3(0.f, 0.f, 1.f), where);
  if (glm::length(h.axis) < 1e-4f) throw TemplateError(where + ".axis is zero");
  h.useLimits = json.value("useLimits", false);
  if (json.contains("limits")) {
    const glm::vec3 limits = Vector(json.at("limits"), where + ".limits");
    h.minLimit = limits.x;
    h.maxLimit = limits.y;
    if (h.minLimit > h.maxLimit || h.minLimit < -180.f || h.maxLimit > 180.f)
      throw TemplateError(where + ".limits must be [min, max] within -180..180");
  }
  return h;
}

PartTemplate ReadPart(const nlohmann::json& json, const std::string& where) {
  PartTemplate p;
  const auto& name = Need(json, "name", where);
  if (!name.is_string()) throw TemplateError(where + ".name is not a text");
  p.name = name.get<std::string>();
  const std::string here = where + " (" + p.name + ")";
  if (json.contains("parent") && json.at("parent").is_string()) p.parent = json.at("parent").get<std::string>();
  p.position = Vector(Need(json, "position", here), here + ".position");
  p.mass = Positive(json, "mass", here);
  p.drag = NumberOr(json, "drag", 0.f, here);
  p.angularDrag = NumberOr(json, "angularDrag", 0.05f, here);
  p.collider = ReadCollider(Need(json, "collider", here), here + ".collider");
  if (json.contains("hinge")) p.hinge = ReadHinge(json.at("hinge"), here + ".hinge");
  p.look = json.value("look", nlohmann::json::object());
  return p;
}

int Rating(const nlohmann::json& json, const char* key, int fallback) {
  const auto it = json.find(key);
  return it != json.end() && it->is_number() ? it->get<int>() : fallback;
}

void CheckParts(const StickmanTemplate& t) {
  std::set<std::string> seen;
  for (const PartTemplate& p : t.parts) {
    if (std::find(kPartNames.begin(), kPartNames.end(), p.name) == kPartNames.end())
      throw TemplateError("unknown part \"" + p.name + "\"");
    if (!seen.insert(p.name).second) throw TemplateError("part \"" + p.name + "\" given twice");
    const bool isTorso = p.name == GlobalParam::BODY;
    if (isTorso != p.parent.empty()) throw TemplateError("only the Body has no parent (" + p.name + ")");
    if (!isTorso && !seen.count(p.parent))
      throw TemplateError("part \"" + p.name + "\" comes before its parent \"" + p.parent + "\"");
    if (!isTorso && !p.hinge) throw TemplateError("part \"" + p.name + "\" has no hinge");
  }
  if (seen.size() != kPartNames.size()) throw TemplateError("a diver needs all twelve parts");
}

}  // namespace

std::optional<StickmanTemplate> StickmanTemplate::FromJson(const nlohmann::json& json, const std::string& source) {
  try {
    if (!json.is_object()) throw TemplateError("not an object");
    StickmanTemplate t;
    t.stickid = Rating(json, "stickid", 0);
    t.name = json.value("name", std::string());
    t.mass = Rating(json, "mass", 5);
    t.acceleration = Rating(json, "acceleration", 5);
    t.difficulty = Rating(json, "difficulty", 0);
    t.pitch = NumberOr(json, "pitch", 1.f, "pitch");
    t.partSpring = NumberOr(json, "partSpring", 5000.f, "partSpring");
    t.partDamper = NumberOr(json, "partDamper", 250.f, "partDamper");
    t.look = json.value("look", nlohmann::json::object());
    const auto& parts = Need(json, "parts", "template");
    if (!parts.is_array()) throw TemplateError("\"parts\" is not a list");
    for (size_t i = 0; i < parts.size(); ++i) t.parts.push_back(ReadPart(parts[i], "part " + std::to_string(i)));
    CheckParts(t);
    const auto& arrow = Need(json, "arrow", "template");
    t.arrowStart = Vector(Need(arrow, "start", "arrow"), "arrow.start");
    t.arrowEnd = Vector(Need(arrow, "end", "arrow"), "arrow.end");
    if (glm::length(t.arrowEnd) < 1e-4f) throw TemplateError("arrow.end must differ from its start");
    t.arrowLook = arrow.value("look", nlohmann::json::object());
    if (json.contains("itemHolding") && !json.at("itemHolding").is_null()) {
      const auto& item = json.at("itemHolding");
      ItemTemplate it;
      it.name = Need(item, "name", "itemHolding").get<std::string>();
      it.part = Need(item, "part", "itemHolding").get<std::string>();
      if (!t.FindPart(it.part)) throw TemplateError("itemHolding.part \"" + it.part + "\" is not a part");
      it.position = Vector(Need(item, "position", "itemHolding"), "itemHolding.position");
      it.collider = ReadCollider(Need(item, "collider", "itemHolding"), "itemHolding.collider");
      it.mass = Positive(item, "mass", "itemHolding");
      it.look = item.value("look", nlohmann::json::object());
      t.item = std::move(it);
    }
    return t;
  } catch (const std::exception& e) {
    // TemplateError, and the JSON library's type errors on a value of the wrong kind.
    engine::Log::Error("stickman template " + source + " is damaged: " + e.what());
    return std::nullopt;
  }
}

const PartTemplate* StickmanTemplate::FindPart(const std::string& partName) const {
  for (const PartTemplate& p : parts)
    if (p.name == partName) return &p;
  return nullptr;
}

float StickmanTemplate::GetTotalMass() const {
  float total = 0.f;
  for (const PartTemplate& p : parts) total += p.mass;
  return total;
}

}  // namespace app
