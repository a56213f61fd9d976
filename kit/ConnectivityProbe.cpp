/*
 * Sends one GET, suspends until it ends or the timeout passes, then reports the outcome once
 * through action.
 */
#include "kit/ConnectivityProbe.h"

#include "engine/core/Core.h"
#include "engine/web/Web.h"

namespace Mossgate {

engine::Routine ProbeConnection(engine::Engine& engine, std::string url, std::function<void(bool)> action,
                                double timeout) {
  auto* web = engine.GetService<engine::WebClient>();
  if (!web) {
    if (action) action(false);
    co_return;
  }
  const std::shared_ptr<engine::WebRequest> request = web->Get(url);
  const double askedAt = engine.GetTime().GetWallClockSeconds();
  auto isAnswered = [&engine, request, askedAt, timeout] {
    return request->IsDone() || (timeout > 0.0 && engine.GetTime().GetWallClockSeconds() - askedAt >= timeout);
  };
  co_await engine::WaitUntil(isAnswered);
  // After a timeout the request is still not done, so action gets false; the request itself is not
  // cancelled here.
  if (action) action(request->IsDone() && !request->HasError());
}

}  // namespace Mossgate
