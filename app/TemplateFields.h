#pragma once
// Readers of template fields (stickmen, maps) that name the place of a fault: a missing key, a value that is not
// a finite number, outside its range or not [x, y] / [x, y, z] throws a TemplateError whose message says where,
// so the loader can refuse the whole template with one log line. An optional field out of its range is refused
// with one warning and its default used.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Core.h"

namespace app::fields {

struct TemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline const nlohmann::json& Need(const nlohmann::json& object, const char* key, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) throw TemplateError(where + ": \"" + key + "\" is missing");
  return object.at(key);
}

// No quantity of a template comes near this (positions and sizes are tens of units, masses a few kilograms,
// the stiffest spring 500000): a larger one is a damaged file, and refusing it keeps every later conversion to
// an integer defined and the physics finite.
inline constexpr double kMaxMagnitude = 1e7;

inline float Number(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number()) throw TemplateError(where + " is not a number");
  const double d = value.get<double>();
  if (!std::isfinite(d)) throw TemplateError(where + " is not finite");
  if (std::fabs(d) > kMaxMagnitude) throw TemplateError(where + " is outside -1e7..1e7");
  return static_cast<float>(d);
}

// A required number within [min, max].
inline float NumberIn(const nlohmann::json& value, float min, float max, const std::string& where) {
  const float f = Number(value, where);
  if (f < min || f > max)
    throw TemplateError(where + " (" + std::to_string(f) + ") is outside " + std::to_string(min) + ".." +
                        std::to_string(max));
  return f;
}

inline float NumberOr(const nlohmann::json& object, const char* key, float fallback, const std::string& where) {
  return object.contains(key) ? Number(object.at(key), where + "." + key) : fallback;
}

// An optional number within [min, max]: absent gives the default; out of range (or not a number) gives the
// default with one warning naming the field.
inline float NumberOrIn(const nlohmann::json& object, const char* key, float fallback, float min, float max,
                        const std::string& where) {
  if (!object.is_object() || !object.contains(key)) return fallback;
  const nlohmann::json& value = object.at(key);
  if (value.is_number()) {
    const double d = value.get<double>();
    if (std::isfinite(d) && d >= min && d <= max) return static_cast<float>(d);
  }
  engine::Log::Warning(where + "." + key + " " + value.dump() + " is outside " + std::to_string(min) + ".." +
                       std::to_string(max) + "; using " + std::to_string(fallback));
  return fallback;
}

// The keys of a template object that its reader does not know: a misspelt "angulrDrag" would otherwise keep its
// default without a word. One warning per key, naming where it is; the template still loads.
inline void WarnUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                            const std::string& where) {
  if (!object.is_object()) return;
  for (const auto& [key, value] : object.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      engine::Log::Warning(where + ": unknown key \"" + key + "\"; ignored");
}

// [x, y] or [x, y, z]; a missing Z is 0.
inline glm::vec3 Vector(const nlohmann::json& value, const std::string& where) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) throw TemplateError(where + " is not [x, y, z]");
  glm::vec3 v(0.f);
  for (size_t i = 0; i < value.size(); ++i) v[static_cast<int>(i)] = Number(value[i], where);
  return v;
}

}  // namespace app::fields
