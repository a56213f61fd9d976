/*
 * Shows one randomly picked background and fades the previous one out on top of it. Random picks
 * the index and passes it to Layer for the backgrounds and, when enabled, for the matching water
 * pictures; indexBG carries the choice to the next call, with -1 meaning none yet.
 */
#include "diving/RandomBG.h"

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/view/View.h"

namespace {
constexpr int kBackLayer = 0;
constexpr int kFrontLayer = 1;

engine::SpriteRenderer* Renderer(engine::GameObject& picture) {
  auto* renderer = picture.GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer : &picture.AddComponent<engine::SpriteRenderer>();
}
}  // namespace

void RandomBG::Awake() {
  if (isAutoRandomBG)
    InvokeRepeating("Random", kAutoSeconds, kAutoSeconds, [this] { Random(); });
  else
    Random();
}

void RandomBG::Random() {
  const int count = static_cast<int>(BG.size());
  // With one picture no different one exists after the first: nothing to change.
  if (count == 0 || (count == 1 && indexBG != -1)) return;
  // The loop can end because of the return above: either nothing was picked before, so every draw
  // differs from -1, or at least two pictures exist.
  int a = indexBG;
  while (a == indexBG) a = GetEngine().GetRandom().Range(0, count);
  // The first call treats picture 0 as the old one: a pick of 2 fades 0 out, while a pick of 0
  // shows it without a fade.
  const int old = indexBG == -1 ? 0 : indexBG;
  // A fade still running would keep lowering the alpha of a picture that may now be the one shown.
  twaBG2.Cancel();
  twaBG2 = Layer(BG, a, old);
  // Both lists share the same indices, so water fades only when their lengths match.
  if (hasWaterFade && static_cast<int>(Water.size()) == count) {
    twaWater2.Cancel();
    twaWater2 = Layer(Water, a, old);
  }
  indexBG = a;
  for (int i = 0; i < static_cast<int>(objWaters.size()); ++i)
    if (objWaters[i]) objWaters[i]->SetActive(i == a);
}

engine::TweenHandle RandomBG::Layer(std::vector<engine::Ref<engine::GameObject>>& pictures, int shown, int fading) {
  // Also hides a picture left half faded by a cancelled tween.
  for (int i = 0; i < static_cast<int>(pictures.size()); ++i)
    if (pictures[i] && i != shown && i != fading) pictures[i]->SetActive(false);
  engine::GameObject* back = pictures[shown].Get();
  if (back) {
    back->SetActive(true);
    engine::SpriteRenderer* r = Renderer(*back);
    r->color.a = 1.f;
    r->sortingOrder = kBackLayer;
  }
  engine::GameObject* front = pictures[fading].Get();
  auto* tweens = GetEngine().GetService<engine::TweenRunner>();
  if (!front || fading == shown) return {};
  if (!tweens) {
    front->SetActive(false);
    return {};
  }
  front->SetActive(true);
  engine::SpriteRenderer* r = Renderer(*front);
  r->sortingOrder = kFrontLayer;
  r->color.a = 1.f;
  // The callbacks run on later frames, so they hold Refs and test them in case the picture is
  // gone.
  engine::Ref<engine::SpriteRenderer> fadingRenderer(r);
  engine::Ref<engine::GameObject> frontRef(front);
  return tweens->Value(GetGameObject(), 1.f, 0.f, fadeSeconds, [fadingRenderer](float alpha) {
                  if (fadingRenderer) fadingRenderer->color.a = alpha;
                })
      .OnComplete([frontRef] {
        if (frontRef) frontRef->SetActive(false);
      });
}
