/*
 * Turns a parsed stickman file into a StickmanTemplate, or into nullopt when it cannot be used.
 * FromJson reads the ratings and springs, then the parts, and checks the parts as a set before it
 * goes on to the arrow and the held item, because the item refers to a part by name. The readers
 * below it throw with the place of the fault, each adding its key to the text it was handed, and
 * FromJson catches everything at one point. Optional numbers that have a range fall back to a
 * default instead, so a poor rating does not cost the whole diver.
 */
#include "app/StickmanTemplate.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "app/TemplateFields.h"
#include "diving/GlobalParam.h"
#include "engine/core/Core.h"

namespace app {
namespace {

using fields::Need;
using fields::Number;
using fields::NumberOr;
using fields::TemplateError;
using fields::Vector;

// The accepted part names. The length also serves as the required count, both for refusing a long
// list early and for the completeness test in CheckParts. The order here does not bind the file;
// there a parent only has to precede its children.
const std::array<std::string_view, 12> kPartNames = {
    GlobalParam::BODY,          GlobalParam::HEAD,         GlobalParam::ARM_RIGHT_UP, GlobalParam::ARM_RIGHT_LOW,
    GlobalParam::ARM_LEFT_UP,   GlobalParam::ARM_LEFT_LOW, GlobalParam::LEG_RIGHT_UP, GlobalParam::LEG_RIGHT_LOW,
    GlobalParam::FOOT_RIGHT,    GlobalParam::LEG_LEFT_UP,  GlobalParam::LEG_LEFT_LOW, GlobalParam::FOOT_LEFT};

using fields::NumberIn;
using fields::NumberOrIn;

// Valid ranges of the template's numbers (units: world units, kilograms, the physics' spring units).
constexpr float kMaxPartMass = 1000.f;
constexpr float kMaxColliderSize = 100.f;

// Reads a required number in (0, max]: zero is refused, max itself is accepted. A missing key
// throws in Need, before the range is looked at.
float Positive(const nlohmann::json& object, const char* key, const std::string& where, float max) {
  const float value = Number(Need(object, key, where), where + "." + key);
  if (!(value > 0.f) || value > max)
    throw TemplateError(where + "." + key + " must be above 0 and at most " + std::to_string(max));
  return value;
}

// Only an absent key gives the fallback. A key that is there but malformed, null included, still
// throws.
glm::vec3 VectorOr(const nlohmann::json& object, const char* key, glm::vec3 fallback, const std::string& where) {
  return object.contains(key) ? Vector(object.at(key), where + "." + key) : fallback;
}

// Reads only the fields that the chosen shape uses; the others keep the struct's defaults. A
// "radius" on a box is therefore ignored without a warning, as the known keys cover all three
// shapes.
ColliderTemplate ReadCollider(const nlohmann::json& json, const std::string& where, const std::string& file) {
  fields::WarnUnknownKeys(json, {"shape", "center", "radius", "height", "direction", "size"}, file + " " + where);
  ColliderTemplate c;
  const auto& shape = Need(json, "shape", where);
  c.center = VectorOr(json, "center", glm::vec3(0.f), where);
  if (shape == "capsule") {
    c.shape = ColliderTemplate::Capsule;
    c.radius = Positive(json, "radius", where, kMaxColliderSize);
    c.height = Positive(json, "height", where, kMaxColliderSize);
    // Compared as a float before the cast, so 1.5 is refused rather than cut down to 1.
    const float direction = NumberOr(json, "direction", 1.f, where);
    if (direction != 0.f && direction != 1.f && direction != 2.f)
      throw TemplateError(where + ".direction must be 0, 1 or 2");
    c.direction = static_cast<int>(direction);
  } else if (shape == "sphere") {
    c.shape = ColliderTemplate::Sphere;
    c.radius = Positive(json, "radius", where, kMaxColliderSize);
  } else if (shape == "box") {
    c.shape = ColliderTemplate::Box;
    c.size = Vector(Need(json, "size", where), where + ".size");
    if (c.size.x <= 0.f || c.size.y <= 0.f || c.size.z <= 0.f || c.size.x > kMaxColliderSize ||
        c.size.y > kMaxColliderSize || c.size.z > kMaxColliderSize)
      throw TemplateError(where + ".size must be above 0 and at most 100");
  } else {
    throw TemplateError(where + ".shape must be capsule, sphere or box");
  }
  return c;
}

HingeTemplate ReadHinge(const nlohmann::json& json, const std::string& where, const std::string& file) {
  fields::WarnUnknownKeys(json, {"anchor", "axis", "useLimits", "limits"}, file + " " + where);
  HingeTemplate h;
  h.anchor = VectorOr(json, "anchor", glm::vec3(0.f), where);
  h.axis = VectorOr(json, "axis", glm::vec3(0.f, 0.f, 1.f), where);
  // An axis this short gives no usable direction to turn about. A longer one is stored as given,
  // not normalized: [0, 0, 2] stays of length 2.
  if (glm::length(h.axis) < 1e-4f) throw TemplateError(where + ".axis is zero");
  h.useLimits = json.value("useLimits", false);
  // Limits are read and checked even when useLimits is false, so a bad pair refuses the template
  // either way.
  if (json.contains("limits")) {
    // The pair arrives as x and y: [-10, 120] gives a minimum of -10 and a maximum of 120. Equal
    // values pass the check below.
    const glm::vec3 limits = Vector(json.at("limits"), where + ".limits");
    h.minLimit = limits.x;
    h.maxLimit = limits.y;
    if (h.minLimit > h.maxLimit || h.minLimit < -180.f || h.maxLimit > 180.f)
      throw TemplateError(where + ".limits must be [min, max] within -180..180");
  }
  return h;
}

PartTemplate ReadPart(const nlohmann::json& json, const std::string& where, const std::string& file) {
  PartTemplate p;
  const auto& name = Need(json, "name", where);
  if (!name.is_string()) throw TemplateError(where + ".name is not a text");
  p.name = name.get<std::string>();
  // With the name known, later messages can carry both index and name, as in "part 3 (NAME).mass".
  const std::string here = where + " (" + p.name + ")";
  fields::WarnUnknownKeys(json,
                          {"name", "parent", "position", "mass", "drag", "angularDrag", "collider", "hinge", "look"},
                          file + " " + here);
  // A null or absent parent leaves the text empty, which CheckParts accepts for the torso alone.
  if (json.contains("parent") && json.at("parent").is_string()) p.parent = json.at("parent").get<std::string>();
  p.position = Vector(Need(json, "position", here), here + ".position");
  p.mass = Positive(json, "mass", here, kMaxPartMass);
  // Drags are not bounded by their meaning (the torso's angular drag of 1420 damps its spin on purpose); the
  // bound only keeps a damaged value from blowing up the integration.
  p.drag = NumberOrIn(json, "drag", 0.f, 0.f, 1e5f, here);
  p.angularDrag = NumberOrIn(json, "angularDrag", 0.05f, 0.f, 1e5f, here);
  p.collider = ReadCollider(Need(json, "collider", here), here + ".collider", file);
  if (json.contains("hinge")) p.hinge = ReadHinge(json.at("hinge"), here + ".hinge", file);
  // The look is carried along as raw JSON; nothing in it is checked here.
  p.look = json.value("look", nlohmann::json::object());
  return p;
}

// The small whole numbers of the template (its id, the menu's ratings): 0..999, else the default with a warning.
int Rating(const nlohmann::json& json, const char* key, int fallback) {
  const auto it = json.find(key);
  // A missing value or one that is not a number gives the fallback silently; only a number outside
  // the range reaches the warning below.
  if (it == json.end() || !it->is_number()) return fallback;
  // Fractions are rounded, so 4.6 becomes 5. The range is tested before rounding: 999.4 is already
  // outside and gives the fallback.
  return static_cast<int>(std::lround(NumberOrIn(json, key, static_cast<float>(fallback), 0.f, 999.f, "template")));
}

// Checks what no single part can show: known and unique names, one root, parents first, and a
// hinge on each part but the torso. One pass in file order is enough, because `seen` holds just
// the parts up to the current one. Parents that must come earlier also rule out cycles.
void CheckParts(const StickmanTemplate& t) {
  std::set<std::string> seen;
  for (const PartTemplate& p : t.parts) {
    if (std::find(kPartNames.begin(), kPartNames.end(), p.name) == kPartNames.end())
      throw TemplateError("unknown part \"" + p.name + "\"");
    if (!seen.insert(p.name).second) throw TemplateError("part \"" + p.name + "\" given twice");
    const bool isTorso = p.name == GlobalParam::BODY;
    // Unequal in both bad cases: a torso that names a parent, and another part that names none.
    if (isTorso != p.parent.empty()) throw TemplateError("only the Body has no parent (" + p.name + ")");
    // A part naming itself as its parent is in `seen` already: look for the parent among the parts before it.
    if (!isTorso && (p.parent == p.name || !seen.count(p.parent)))
      throw TemplateError("part \"" + p.name + "\" comes before its parent \"" + p.parent + "\"");
    if (!isTorso && !p.hinge) throw TemplateError("part \"" + p.name + "\" has no hinge");
  }
  // Names are known and unique by now, so a count of twelve means that none is missing; eleven
  // means one is.
  if (seen.size() != kPartNames.size()) throw TemplateError("a diver needs all twelve parts");
}

}  // namespace

std::optional<StickmanTemplate> StickmanTemplate::FromJson(const nlohmann::json& json, const std::string& source) {
  try {
    if (!json.is_object()) throw TemplateError("not an object");
    const std::string file = "stickman template " + source;
    fields::WarnUnknownKeys(json,
                            {"stickid", "name", "mass", "acceleration", "difficulty", "pitch", "partSpring",
                             "partDamper", "look", "parts", "arrow", "itemHolding"},
                            file);
    StickmanTemplate t;
    t.stickid = Rating(json, "stickid", 0);
    // The default covers an absent key only. A name that is not a text makes the library throw,
    // and the catch below refuses the template.
    t.name = json.value("name", std::string());
    t.mass = Rating(json, "mass", 5);
    t.acceleration = Rating(json, "acceleration", 5);
    t.difficulty = Rating(json, "difficulty", 0);
    t.pitch = NumberOrIn(json, "pitch", 1.f, 0.1f, 10.f, "template");
    t.partSpring = NumberOrIn(json, "partSpring", 5000.f, 0.f, 1e6f, "template");
    t.partDamper = NumberOrIn(json, "partDamper", 250.f, 0.f, 1e6f, "template");
    t.look = json.value("look", nlohmann::json::object());
    const auto& parts = Need(json, "parts", "template");
    if (!parts.is_array()) throw TemplateError("\"parts\" is not a list");
    // Twelve named parts, each once: a longer list can only be refused, so it is before any part is read.
    if (parts.size() > kPartNames.size())
      throw TemplateError(std::to_string(parts.size()) + " parts; a diver has twelve");
    for (size_t i = 0; i < parts.size(); ++i) t.parts.push_back(ReadPart(parts[i], "part " + std::to_string(i), file));
    // Has to follow the loop that fills t.parts and precede the item, whose holder is looked up
    // among these parts.
    CheckParts(t);
    const auto& arrow = Need(json, "arrow", "template");
    fields::WarnUnknownKeys(arrow, {"start", "end", "look"}, file + " arrow");
    t.arrowStart = Vector(Need(arrow, "start", "arrow"), "arrow.start");
    t.arrowEnd = Vector(Need(arrow, "end", "arrow"), "arrow.end");
    // The end is given relative to the start, so its length is the arrow's length, and one near
    // zero points nowhere.
    if (glm::length(t.arrowEnd) < 1e-4f) throw TemplateError("arrow.end must differ from its start");
    t.arrowLook = arrow.value("look", nlohmann::json::object());
    // An explicit null counts as no item, the same as leaving the key out.
    if (json.contains("itemHolding") && !json.at("itemHolding").is_null()) {
      const auto& item = json.at("itemHolding");
      fields::WarnUnknownKeys(item, {"name", "part", "position", "collider", "mass", "look"}, file + " itemHolding");
      ItemTemplate it;
      if (!Need(item, "name", "itemHolding").is_string() || !Need(item, "part", "itemHolding").is_string())
        throw TemplateError("itemHolding.name and .part must be texts");
      it.name = item.at("name").get<std::string>();
      it.part = item.at("part").get<std::string>();
      // The holder must be one of the diver's own parts, so code that builds the item can rely on
      // finding it.
      if (!t.FindPart(it.part)) throw TemplateError("itemHolding.part \"" + it.part + "\" is not a part");
      it.position = Vector(Need(item, "position", "itemHolding"), "itemHolding.position");
      it.collider = ReadCollider(Need(item, "collider", "itemHolding"), "itemHolding.collider", file);
      it.mass = Positive(item, "mass", "itemHolding", kMaxPartMass);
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

// The pointer leads into this template's own list: it is valid only while the template lives and
// `parts` is not changed. Null when no part has the name.
const PartTemplate* StickmanTemplate::FindPart(const std::string& partName) const {
  for (const PartTemplate& p : parts)
    if (p.name == partName) return &p;
  return nullptr;
}

// Adds up the parts in kilograms. The held item is not included, and the `mass` field is a
// separate rating that plays no role here.
float StickmanTemplate::GetTotalMass() const {
  float total = 0.f;
  for (const PartTemplate& p : parts) total += p.mass;
  return total;
}

}  // namespace app
