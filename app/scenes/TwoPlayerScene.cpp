#include "app/scenes/AppObjects.h"
#include "app/scenes/SceneBuilders.h"

namespace app {

void BuildTwoPlayerScene(engine::Engine& engine) { AddAppObjects(engine); }

}  // namespace app
