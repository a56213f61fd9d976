#pragma once
// What the time service asks of the ads and analytics facade above it. The facade implements this and registers
// itself as the engine service Mossgate::TimeServiceBridge (and clears it when it goes), so the kit never names
// a class of the layer above.
#include <string>

namespace Mossgate {

class TimeServiceBridge {
 public:
  virtual ~TimeServiceBridge() = default;

  // The start-up check of the analytics and remote-settings services is done.
  virtual bool IsServicesReady() const = 0;
  // The facade's test mode: the time service then writes its diagnostic lines.
  virtual bool IsDeviceTest() const = 0;
  // Reports the player's retention day (decimal) to analytics.
  virtual void SetPropertyRetendDay(const std::string& day) = 0;
};

}  // namespace Mossgate
