#pragma once
// The platform's in-app review: ask for a review flow, then launch it. A desktop has none, so the bridge opens
// the store page instead when no flow is linked or the request fails.
#include <functional>

class ReviewFlow {
 public:
  virtual ~ReviewFlow() = default;
  // Answers on the main thread whether a flow can be launched.
  virtual void RequestReviewFlow(std::function<void(bool ok)> onAnswer) = 0;
  // Runs onDone on the main thread once the dialog is over.
  virtual void LaunchReviewFlow(std::function<void()> onDone) = 0;
};
