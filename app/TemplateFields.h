#pragma once
// Readers of template fields (stickmen, maps) that name the place of a fault: a missing key, a value that is not
// a finite number or not [x, y] / [x, y, z] throws a TemplateError whose message says where, so the loader can
// refuse the whole template with one log line.
#include <cmath>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace app::fields {

struct TemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline const nlohmann::json& Need(const nlohmann::json& object, const char* key, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) throw TemplateError(where + ": \"" + key + "\" is missing");
  return object.at(key);
}

inline float Number(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number()) throw TemplateError(where + " is not a number");
  const float f = value.get<float>();
  if (!std::isfinite(f)) throw TemplateError(where + " is not finite");
  return f;
}

inline float NumberOr(const nlohmann::json& object, const char* key, float fallback, const std::string& where) {
  return object.contains(key) ? Number(object.at(key), where + "." + key) : fallback;
}

// [x, y] or [x, y, z]; a missing Z is 0.
inline glm::vec3 Vector(const nlohmann::json& value, const std::string& where) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) throw TemplateError(where + " is not [x, y, z]");
  glm::vec3 v(0.f);
  for (size_t i = 0; i < value.size(); ++i) v[static_cast<int>(i)] = Number(value[i], where);
  return v;
}

}  // namespace app::fields
