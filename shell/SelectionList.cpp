/*
 * Builds, scrolls and tears down one list that holds the trick rows, a title row and the stickman
 * rows under a single grid. Opening runs the scene's callback, shows the panel and rebuilds the
 * rows, then finds the row in use and springs the view to it, so the rows must be built and laid
 * out before the search. A tap on an owned row comes back through its onChosen, which hands the id
 * to the scene and then closes the list. Closing destroys the rows, so pointers to them must not
 * be kept.
 */
#include "shell/SelectionList.h"

#include "lang/MultiLanguage.h"
#include "monetization/BridgeController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/StickmanItem.h"
#include "shell/TrickItem.h"
#include "sound/SoundManager.h"

namespace {
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

int Language() { return GameConfig::instance ? GameConfig::instance->GetLanguage() : 0; }

// The move that brings a row to the top row's place: with topRowY 250, a row at y -310 gives 560
// upwards. Subtracting from 0 gives a plain 0 for x 0, where a minus sign would give -0.
glm::vec3 FromRow(glm::vec3 row, float topRowY) { return {0.f - row.x, topRowY - row.y, 0.f - row.z}; }
}  // namespace

glm::vec3 SelectionList::StickmanScrollTarget(std::optional<glm::vec3> row, int n, int m, int i, float topRowY) {
  if (!row) return glm::vec3(0.f);
  // m - i - 1 is the number of stickmen below row i. With n = 22 and m = 12, row 10 has one below
  // it and goes to 35 * 280 - 560 = 9240, while row 9 has two and takes the row's own target. The
  // test comes before the one for i == 0, so in a list of one or two stickmen the first also goes
  // to the end.
  if (m - i - 1 <= 1) return {0.f, (n + m + 1) * kRowPitch - 2.f * kRowPitch, 0.f};
  return FromRow(*row, topRowY) + kUp * (i == 0 ? 15.f : 150.f);
}

glm::vec3 SelectionList::TrickScrollTarget(std::optional<glm::vec3> row, int i, float topRowY) {
  if (!row) return glm::vec3(0.f);
  return FromRow(*row, topRowY) + kUp * (i == 0 ? 10.f : 150.f);
}

// Both ways of opening build the same rows; they differ in the title, the row scrolled to and the
// voice cue. Without a GameConfig the row of id 0 counts as the one in use.
void SelectionList::LoadSticksList() {
  Open();
  if (title) title->SetText(MultiLanguage::Text(MultiLanguage::INGAME_SELECT_STICKMAN, Language()));
  const std::vector<StickmanItem*> rows = GetStickmanRows();
  const int current = GameConfig::instance ? GameConfig::instance->GetcurrentStickmanID() : 0;
  const auto [i, at] = FindRow(rows, current);
  ScrollTo(StickmanScrollTarget(at, static_cast<int>(GetTrickRows().size()), static_cast<int>(rows.size()), i, topRowY));
  if (SoundManager::instance) SoundManager::instance->ChooseStick();
}

void SelectionList::LoadTricksList() {
  Open();
  if (title) title->SetText(MultiLanguage::Text(MultiLanguage::INGAME_SELECT_TRICK, Language()));
  const std::vector<TrickItem*> rows = GetTrickRows();
  const int current = GameConfig::instance ? GameConfig::instance->GetcurrentTuckID() : 0;
  const auto [i, at] = FindRow(rows, current);
  ScrollTo(TrickScrollTarget(at, i, topRowY));
  if (SoundManager::instance) SoundManager::instance->ChooseTuck();
}

template <typename Row>
std::pair<int, std::optional<glm::vec3>> SelectionList::FindRow(const std::vector<Row*>& rows, int id) const {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rows[i]->connectedID == id) return {i, RowInView(*rows[i])};
  // A miss gives the row count as index and no position; the scroll targets test the position
  // first and return 0, so that index is never used there.
  return {static_cast<int>(rows.size()), std::nullopt};
}

// The row's position is relative to the grid, so the grid's own offset is added. This sum holds
// only while the grid is neither scaled nor rotated.
glm::vec3 SelectionList::RowInView(const engine::Component& row) const {
  const engine::Grid* grid = gridStickman.Get();
  return row.GetTransform().GetLocalPosition() + (grid ? grid->GetTransform().GetLocalPosition() : glm::vec3(0.f));
}

void SelectionList::Open() {
  if (onOpened) onOpened();
  if (PanelSticks) PanelSticks->SetActive(true);
  Build();
}

void SelectionList::Build() {
  engine::Grid* grid = gridStickman.Get();
  if (!grid) return;
  // The old rows go first, so opening a list that is already open does not double them.
  ClearChilds(grid->GetTransform());
  engine::Scene& scene = GetGameObject().GetScene();
  GameData* data = GameData::instance;
  const int language = Language();
  engine::Ref<SelectionList> self(this);
  // The count stays 0 without GameData, which is why the loop body can use data unchecked. The
  // index in listTuck serves as the trick's id.
  const int tricks = data && data->listTuck ? static_cast<int>(data->listTuck->size()) : 0;
  for (int id = 0; id < tricks && trickItem.build; ++id) {
    engine::GameObject& row = scene.Instantiate(trickItem, &grid->GetTransform());
    row.GetTransform().SetLocalScale(glm::vec3(1.f));
    TrickItem* item = row.GetComponent<TrickItem>();
    if (!item) continue;
    item->colors = colors;
    // The callback holds a Ref and tests it, as the list may be gone when the row calls. The
    // choice is passed on before the list closes, so the scene's choice callback runs while the
    // rows are still there.
    item->onChosen = [self](int chosen) {
      if (!self) return;
      if (self->chooseTrick) self->chooseTrick(chosen);
      self->HideSticksList();
    };
    float bonus = 1.f;  // a row without a readable bonus shows 0 %
    if (const auto tuck = data->LoadPlayerTuck(id))
      if (const auto it = tuck->find("coinBonusTuck"); it != tuck->end() && it->is_number()) bonus = it->get<float>();
    item->SetItem(id, data->GetTuckName(id), MultiLanguage::TrickCardDescription(id, bonus, language), 2);
  }
  if (objTitleCharacter.build) scene.Instantiate(objTitleCharacter, &grid->GetTransform()).GetTransform().SetLocalScale(glm::vec3(1.f));
  for (const StickmanRow& stickman : stickmen) {
    if (!stickmanItem.build) break;
    engine::GameObject& row = scene.Instantiate(stickmanItem, &grid->GetTransform());
    row.GetTransform().SetLocalScale(glm::vec3(1.f));
    StickmanItem* item = row.GetComponent<StickmanItem>();
    if (!item) continue;
    item->colors = colors;
    item->onChosen = [self](int chosen) {
      if (!self) return;
      if (self->chooseStickman) self->chooseStickman(chosen);
      self->HideSticksList();
    };
    item->SetItem(stickman.stickid, data ? data->GetStickmanName(stickman.stickid) : "", stickman.difficulty,
                  stickman.mass, stickman.acceleration, data ? data->GetStickmanDesc(stickman.stickid) : "");
  }
  // Needed before ScrollTo: the scroll target is worked out from the positions the rows have in
  // the grid.
  grid->Reposition();
}

void SelectionList::ScrollTo(glm::vec3 target) {
  // Stored before the early return, so GetScrollTarget reports the target even when there is no
  // view to move.
  scrollTarget_ = target;
  engine::Grid* grid = gridStickman.Get();
  engine::Transform* parent = grid ? grid->GetTransform().GetParent() : nullptr;
  if (!parent) return;
  engine::GameObject& view = parent->GetGameObject();
  glm::vec3 start = view.GetTransform().GetLocalPosition();
  if (auto* scroll = view.GetComponent<engine::ScrollView>()) {
    // Back to the start first, so the target counts from there and not from where an earlier
    // scroll left the view.
    scroll->ResetPosition();
    start = scroll->GetStartPosition();
  }
  // The view moves up by the target from where it started (the content moves with it, the window stays).
  engine::SpringPanel::Begin(view, start + target);
}

void SelectionList::HideSticksList() {
  engine::Ref<SelectionList> self(this);
  // The closing may run later, after the interstitial, so it checks that the list still exists.
  auto close = [self] {
    if (self) self->Close();
  };
  if (closeWithInterstitial && BridgeController::instance) BridgeController::instance->ShowInterstitial("", close, false);
  else close();
}

void SelectionList::HideTrickList() { Close(); }

void SelectionList::Close() {
  if (onClosed) onClosed();
  if (PanelSticks) PanelSticks->SetActive(false);
  if (engine::Grid* grid = gridStickman.Get()) ClearChilds(grid->GetTransform());
}

void SelectionList::ClearChilds(engine::Transform& parent) {
  // Backwards, so a child leaving the parent would not shift the indexes still to be visited.
  for (int i = parent.GetChildCount() - 1; i >= 0; --i) {
    engine::GameObject& child = parent.GetChild(i)->GetGameObject();
    if (child.IsDestroying()) continue;
    child.SetActive(false);
    child.GetScene().Destroy(child);
  }
}

std::vector<TrickItem*> SelectionList::GetTrickRows() const {
  std::vector<TrickItem*> rows;
  if (engine::Grid* grid = gridStickman.Get()) {
    auto& t = grid->GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
      engine::GameObject& child = t.GetChild(i)->GetGameObject();
      // Destroyed rows can still hang under the grid until the frame's end; without this test a
      // list rebuilt in the same frame would also find its old rows.
      if (!child.IsDestroying())
        if (auto* item = child.GetComponent<TrickItem>()) rows.push_back(item);
    }
  }
  return rows;
}

std::vector<StickmanItem*> SelectionList::GetStickmanRows() const {
  std::vector<StickmanItem*> rows;
  if (engine::Grid* grid = gridStickman.Get()) {
    auto& t = grid->GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
      engine::GameObject& child = t.GetChild(i)->GetGameObject();
      if (!child.IsDestroying())
        if (auto* item = child.GetComponent<StickmanItem>()) rows.push_back(item);
    }
  }
  return rows;
}
