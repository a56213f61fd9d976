#pragma once
// The device's own clock and time zone as the time service reads them. The system one reads the machine's
// clock; tests register another as the engine service Mossgate::DeviceClock to move the clock or the zone.
#include <chrono>

namespace Mossgate {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;

  virtual std::chrono::sys_seconds Now() const = 0;
  // The device's offset from UTC at that moment, in minutes east of Greenwich (+07:00 is 420).
  virtual int UtcOffsetMinutes(std::chrono::sys_seconds at) const = 0;

  // The machine's clock and zone (the TZ rules of the C library).
  static const DeviceClock& System();
};

}  // namespace Mossgate
