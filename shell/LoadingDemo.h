#pragma once
// A simpler loader of the same kind as LoadingManager: it starts by itself, counts to a random 60 to 79 percent
// at a steady pace, then follows the menu scene's loading to 100 % and lets it in. It waits for no service.
#include <memory>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace engine {
class AsyncOperation;
}

class LoadingDemo : public engine::Component {
 public:
  engine::Ref<engine::ColorRect> imageProcess;  // optional
  engine::Ref<engine::Label> textProcess;       // optional

  std::shared_ptr<engine::AsyncOperation> async;
  int fakeStep = 60;
  int i = 0;

  void Start() override;
  void LoadLevel(int scene);

 private:
  engine::Routine LoadRoutine(int scene);
  void Show(int percent);
};
