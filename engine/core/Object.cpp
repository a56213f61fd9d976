#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t NextId() {
  static uint64_t next = 1;  // main thread only
  return next++;
}
}  // namespace

Object::Object() : lifeToken_(std::make_shared<bool>(true)), id_(NextId()) {}
Object::~Object() { *lifeToken_ = false; }

}  // namespace engine
