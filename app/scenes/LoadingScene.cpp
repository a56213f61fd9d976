#include "app/scenes/AppObjects.h"
#include "app/scenes/SceneBuilders.h"

namespace app {

void BuildLoadingScene(engine::Engine& engine) { AddAppObjects(engine); }

}  // namespace app
