/*
 * Reads the machine's clock in whole seconds and asks the C library for the local zone, behind one
 * shared object handed out by reference.
 */
#include "kit/DeviceClock.h"

#include <ctime>

namespace Mossgate {
namespace {

class SystemDeviceClock : public DeviceClock {
 public:
  std::chrono::sys_seconds Now() const override {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  }
  int UtcOffsetMinutes(std::chrono::sys_seconds at) const override {
    const std::time_t t = at.time_since_epoch().count();
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // tm_gmtoff is in seconds: 25200 / 60 = 420.
    return static_cast<int>(local.tm_gmtoff / 60);
  }
};

}  // namespace

const DeviceClock& DeviceClock::System() {
  static const SystemDeviceClock clock;
  return clock;
}

}  // namespace Mossgate
