/*
 * Builds the map list for one mode and leads the player through it and back out. Open stores the
 * mode in MenuLoadStage, activates the list and lets ShowMapList rebuild the rows when the mode
 * has changed. A row's play choice is relayed through onMapChosen, and Leave picks the way back
 * from PrevLoad. The arrows step through listCenterOnClick, which is refilled together with the
 * rows.
 */
#include "shell/MapUI.h"

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "lang/MultiLanguage.h"
#include "monetization/BridgeController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/MapItem.h"
#include "sound/SoundManager.h"

namespace {
int Language() { return GameConfig::instance ? GameConfig::instance->GetLanguage() : 0; }
}  // namespace

void MapUI::ShowMapUI1P() { Open(1); }
void MapUI::ShowMapUI2P() { Open(2); }

void MapUI::Open(int stage) {
  if (SoundManager::instance) SoundManager::instance->ButtonPlayer();
  GameConfig* config = GameConfig::instance;
  // Must be tested before the stage is overwritten. Stage 0 means the player comes from the main
  // menu; after a run the stage is still 1 or 2, and PrevLoad keeps its value for Leave to read.
  if (config && config->MenuLoadStage == 0 && GameData::instance) GameData::instance->PrevLoad = MenuGame;
  if (config) config->MenuLoadStage = stage;
  if (auto* label = LabelMode.Get())
    label->SetText(MultiLanguage::Text(stage == 2 ? MultiLanguage::MENU_2PLAY : MultiLanguage::MENU_1PLAY, Language()));
  GetGameObject().SetActive(true);
  ShowMapList();
  if (SoundManager::instance) SoundManager::instance->ChooseMap();
  onShown.Invoke();
}

void MapUI::ShowMapList() {
  const int stage = GameConfig::instance ? GameConfig::instance->MenuLoadStage : 0;
  engine::Grid* grid = Grid.Get();
  GameData* data = GameData::instance;
  // Reopening the same mode keeps its rows and scroll position. listedStage_ starts at -1, so the
  // first call gets past this test.
  if (!grid || stage == listedStage_) return;
  for (MapItem* row : GetRows()) {
    row->GetGameObject().SetActive(false);  // out of the grid at once; gone at the end of the frame
    row->GetGameObject().GetScene().Destroy(row->GetGameObject());
  }
  listCenterOnClick.clear();
  currentIndex = 0;
  listedStage_ = stage;
  const int rows = data && data->listMap ? static_cast<int>(data->listMap->size()) : 0;
  for (int id = 0; id < rows && mapItemTemplate.build; ++id) {
    // Stage 1 takes every map, stage 2 those marked for two players, and another stage none.
    if (stage != 1 && !(stage == 2 && data->GetMapIs2P(id))) continue;
    engine::GameObject& row = grid->GetGameObject().GetScene().Instantiate(mapItemTemplate, &grid->GetTransform());
    row.GetTransform().SetLocalScale(glm::vec3(1.f));
    if (auto* item = row.GetComponent<MapItem>()) {
      item->SetItem(id);
      item->onPlayChosen.Add([list = engine::Ref<MapUI>(this)](int chosen) {
        if (list) list->onMapChosen.Invoke(chosen);
      });
    }
    // Positions here follow the rows, not the map ids: if the two-player maps are 0, 3 and 5,
    // index 1 is map 3.
    if (auto* center = row.GetComponent<engine::CenterOnClick>()) listCenterOnClick.emplace_back(center);
  }
  grid->Reposition();
  if (auto* parent = grid->GetTransform().GetParent())
    if (auto* scroll = parent->GetGameObject().GetComponent<engine::ScrollView>()) scroll->ResetPosition();
}

std::vector<MapItem*> MapUI::GetRows() const {
  std::vector<MapItem*> rows;
  engine::Grid* grid = Grid.Get();
  if (!grid) return rows;
  auto& t = grid->GetTransform();
  for (int i = 0; i < t.GetChildCount(); ++i) {
    engine::GameObject& child = t.GetChild(i)->GetGameObject();
    // A destroyed row remains a child until the frame ends, so a rebuild would otherwise report
    // old rows beside the new ones.
    if (child.IsDestroying()) continue;
    if (auto* item = child.GetComponent<MapItem>()) rows.push_back(item);
  }
  return rows;
}

void MapUI::HideMapUI() {
  engine::Ref<MapUI> self(this);
  auto leave = [self] {
    if (self) self->Leave();
  };
  if (BridgeController::instance) BridgeController::instance->ShowInterstitial("", leave, false);
  else leave();
}

void MapUI::Leave() {
  GameData* data = GameData::instance;
  const int prev = data ? data->PrevLoad : MenuGame;
  // Without a menu to hear it, going back to the mode would leave the list stuck open: it closes instead.
  if ((prev == TwoPlayers || prev == OnePlayer) && !onBackToMode.IsEmpty()) {
    onBackToMode.Invoke(prev);
  } else {
    // Back at 0, the next Open counts as coming from the main menu and sets PrevLoad again.
    if (GameConfig::instance) GameConfig::instance->MenuLoadStage = 0;
    GetGameObject().SetActive(false);
    onClosed.Invoke();
  }
}

// Needs a non-empty list; both arrow handlers test that before calling.
void MapUI::CenterCurrent() {
  if (auto* center = listCenterOnClick[currentIndex].Get()) center->CenterOn();
}

void MapUI::click_NextMapView() {
  if (listCenterOnClick.empty()) return;
  // Wraps round: with 5 rows, index 4 goes on to 0, and the back arrow goes from 0 to 4.
  currentIndex = currentIndex + 1 >= static_cast<int>(listCenterOnClick.size()) ? 0 : currentIndex + 1;
  CenterCurrent();
}

void MapUI::click_BackMapView() {
  if (listCenterOnClick.empty()) return;
  currentIndex = currentIndex - 1 < 0 ? static_cast<int>(listCenterOnClick.size()) - 1 : currentIndex - 1;
  CenterCurrent();
}
