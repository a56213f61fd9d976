#pragma once
// Stand-ins for what the kit asks of the layers around it: a device clock the test moves, and the facade.
#include <chrono>
#include <string>
#include <vector>

#include "kit/DeviceClock.h"
#include "kit/TimeFormat.h"
#include "kit/TimeServiceBridge.h"

namespace kittest {

class FakeDeviceClock : public Mossgate::DeviceClock {
 public:
  std::chrono::sys_seconds now{};
  int offsetMinutes = 0;

  std::chrono::sys_seconds Now() const override { return now; }
  int UtcOffsetMinutes(std::chrono::sys_seconds) const override { return offsetMinutes; }

  // Sets the clock so that the device shows this local time in its zone.
  void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const auto local = *Mossgate::MakeDateTime(year, month, day, hour, minute, second);
    now = std::chrono::sys_seconds{local.time_since_epoch()} - std::chrono::minutes{offsetMinutes};
  }
};

class FakeBridge : public Mossgate::TimeServiceBridge {
 public:
  bool servicesReady = true;
  bool deviceTest = false;
  std::vector<std::string> retentionReports;

  bool IsServicesReady() const override { return servicesReady; }
  bool IsDeviceTest() const override { return deviceTest; }
  void SetPropertyRetendDay(const std::string& day) override { retentionReports.push_back(day); }
};

}  // namespace kittest
