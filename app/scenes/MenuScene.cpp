#include "app/scenes/AppObjects.h"
#include "app/scenes/SceneBuilders.h"

namespace app {

void BuildMenuScene(engine::Engine& engine) { AddAppObjects(engine); }

}  // namespace app
