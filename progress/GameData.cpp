/*
 * Keeps the player's progress and the goal in force on top of the preference store, beside
 * catalogs read from JSON resources. Awake loads the catalogs and fills in the stored records,
 * then Start builds the goal, whose id checks need both. Damaged lists, date texts and goal
 * numbers are dropped, defaulted or clamped on reading. Purchases hand the wallet the new unlock
 * list together with the price. During play AddGoalProgress counts toward the goal, and
 * CheckDoneGoal pays a finished one and creates the next.
 */
#include "progress/GameData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"
#include "kit/ConnectivityProbe.h"
#include "lang/MultiLanguage.h"
#include "progress/GameConfig.h"

namespace {
// Day 19, month 5, year 2017, count 0, in the order ParseDateCount reads. ReadDateCount returns it
// unchecked, so it must itself be a valid text.
constexpr const char* kDefaultDateCount = "19:5:2017:0";

// The whole piece has to be one number that fits an int: "-1" passes, while "", "12x", " 3" and
// "+3" are refused. After "12x" out already holds 12, so use it only when the answer is true.
bool ParseDecimal(std::string_view piece, int& out) {
  if (piece.empty()) return false;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
  return ec == std::errc() && end == piece.data() + piece.size();
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month indexes the table, so it must be 1 to 12; ParseDateCount checks that first. February
// has 29 days in 2024 and 2000, but 28 in 1900.
int DaysInMonth(int month, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}
}  // namespace

void GameData::Awake() {
  // When the claim fails, nothing is loaded and nothing is written.
  if (!ClaimInstance()) return;
  LoadTuckData();
  LoadMapData();
  LoadStickData();
  LoadPlayerData();
}

void GameData::Start() {
  if (!IsInstance()) return;
  auto* store = Store();
  // Without a stored level a goal is drawn at level 0, the getter's default; with one, LoadGoal
  // checks the stored goal before using it.
  if (store && store->HasKey("PlayerGoalLevel")) LoadGoal();
  else CreateGoal();
}

void GameData::OnDestroy() {
  ReleaseInstance();
}

engine::PreferenceStore* GameData::Store() const { return GetEngine().GetService<engine::PreferenceStore>(); }

// The fallback reads the key GameConfig writes, so texts keep the chosen language while that
// component does not exist.
int GameData::Language() const {
  if (GameConfig::instance) return GameConfig::instance->GetLanguage();
  return ints_.ReadInt("Language", 0);
}

// ---- catalogs ----

void GameData::LoadCatalog(std::optional<nlohmann::json>& field, const char* resource) {
  if (field) return;  // loaded at most once per run
  auto* resources = GetEngine().GetService<engine::Resources>();
  std::optional<std::string> text = resources ? resources->LoadText(resource) : std::nullopt;
  // On this failure and the one below the field stays empty, so HasCatalogs answers false and a
  // later call tries again.
  if (!text) {
    engine::Log::Error(std::string("GameData: catalog resource missing: ") + resource);
    return;
  }
  // The preset text serves the log line when the resource parses but holds, say, an object instead
  // of an array. A parse failure becomes the discarded value, which is no array either.
  std::string error = "another JSON value";
  nlohmann::json parsed = engine::ParseJsonText(*text, &error).value_or(nlohmann::json::value_t::discarded);
  if (!parsed.is_array()) {
    engine::Log::Error(std::string("GameData: catalog resource is not a JSON array: ") + resource + " (" + error + ")");
    return;
  }
  field = std::move(parsed);
}

void GameData::LoadTuckData() { LoadCatalog(listTuck, "TuckData"); }
void GameData::LoadMapData() { LoadCatalog(listMap, "MapData"); }
void GameData::LoadStickData() { LoadCatalog(listStickman, "StickmanData"); }

// Searches by the "id" field, not by position; the first match wins when ids repeat, and rows
// without an integer id are skipped. Comparing in 64 bits keeps a row id of 4294967297 from
// matching 1. The pointer leads into the catalog itself, so it is good only while that list is
// unchanged.
const nlohmann::json* GameData::FindRow(const std::optional<nlohmann::json>& list, int id) const {
  if (!list) return nullptr;
  for (const auto& row : *list) {
    if (!row.is_object()) continue;
    auto it = row.find("id");
    if (it != row.end() && it->is_number_integer() && it->get<int64_t>() == id) return &row;
  }
  return nullptr;
}

// Hands out a copy of the whole row, so the caller may keep it apart from the catalog.
std::optional<nlohmann::json> GameData::LoadPlayerTuck(int tuckid) const {
  if (const auto* row = FindRow(listTuck, tuckid)) return *row;
  return std::nullopt;
}

// The fraction is cut toward zero: 19.9 gives 19. An unknown id and a missing or non-numeric price
// give 0.
int64_t GameData::PriceOf(const std::optional<nlohmann::json>& list, int id) const {
  const auto* row = FindRow(list, id);
  if (!row) return 0;
  auto it = row->find("price");
  if (it == row->end() || !it->is_number()) return 0;
  const double price = it->get<double>();
  // Clamping would leave a NaN as it is, and casting that to an integer is undefined.
  if (!std::isfinite(price)) return 0;
  // Within the balance's own range, so that the conversion is defined and a damaged price stays unaffordable.
  return static_cast<int64_t>(std::clamp(std::trunc(price), static_cast<double>(-kMaxCoins), static_cast<double>(kMaxCoins)));
}

int64_t GameData::GetTuckPrice(int id) const { return PriceOf(listTuck, id); }
int64_t GameData::GetStickmanPrice(int id) const { return PriceOf(listStickman, id); }
int64_t GameData::GetMapPrice(int id) const { return PriceOf(listMap, id); }

bool GameData::GetMapIs2P(int id) const {
  const auto* row = FindRow(listMap, id);
  if (!row) return false;
  auto it = row->find("is2p");
  // Only the integer 1 counts; true, 1.0 and a missing field answer false.
  return it != row->end() && it->is_number_integer() && it->get<int64_t>() == 1;
}

// Names and descriptions come from MultiLanguage, not from the catalog rows. The language slot is
// read on each call, so a switch shows the next time a text is fetched.
std::string GameData::GetTuckName(int id) const { return MultiLanguage::TuckName(id, Language()); }
std::string GameData::GetTuckDesc(int id) const { return MultiLanguage::TuckDesc(id, Language()); }
std::string GameData::GetStickmanName(int id) const { return MultiLanguage::StickmanName(id, Language()); }
std::string GameData::GetStickmanDesc(int id) const { return MultiLanguage::StickmanDesc(id, Language()); }
std::string GameData::GetMapName(int id) const { return MultiLanguage::MapName(id, Language()); }

// ---- stored values ----

int GameData::GetPlayerBestJumps() const { return ints_.ReadInt("BestJump", 0); }
void GameData::SetPlayerBestJumps(int jumps) { ints_.WriteInt("BestJump", jumps); }

float GameData::GetPlayerBestFlips() const {
  auto* store = Store();
  const float stored = store ? store->GetFloat("BestFlip", 0.f) : 0.f;
  // A NaN record could never be beaten (every comparison with it is false); infinity neither.
  if (!std::isfinite(stored)) {
    engine::Log::Warning("GameData: stored BestFlip is not a finite number; reading the default 0");
    return 0.f;
  }
  return stored;
}
void GameData::SetPlayerBestFlips(float flips) {
  if (auto* store = Store()) store->SetFloat("BestFlip", flips);
}

// The fallback stands in for a missing key or store only. A stored empty text gives an empty list,
// and then nothing of that kind counts as owned.
std::vector<int> GameData::ReadList(const char* key, const char* fallback) const {
  auto* store = Store();
  const std::string text = store ? store->GetString(key, fallback) : fallback;
  const auto list = StringToArray(text);
  return list;
}

std::vector<int> GameData::GetUnlockedMapID() const { return ReadList("UnlockedMap", "0"); }
void GameData::SetUnlockedMapID(const std::vector<int>& ids) {
  if (auto* s = Store()) s->SetString("UnlockedMap", ArrayToString(ids));
}
std::vector<int> GameData::GetUnlockedStickmanID() const { return ReadList("UnlockedStickman", "0:1:3"); }
void GameData::SetUnlockedStickmanID(const std::vector<int>& ids) {
  if (auto* s = Store()) s->SetString("UnlockedStickman", ArrayToString(ids));
}
std::vector<int> GameData::GetUnlockedTuckID() const { return ReadList("UnlockedTuckID", "0:1"); }
void GameData::SetUnlockedTuckID(const std::vector<int>& ids) {
  if (auto* s = Store()) s->SetString("UnlockedTuckID", ArrayToString(ids));
}

int GameData::GetFirstTime() const { return ints_.ReadInt("FirstTime", 1); }
void GameData::SetFirstTime(int value) { ints_.WriteInt("FirstTime", value); }

// The text is checked before it is handed out, so what the two getters return can be parsed. A
// damaged text stays in the store until the next write, and each read until then warns again.
std::string GameData::ReadDateCount(const char* key) const {
  auto* store = Store();
  const std::string text = store ? store->GetString(key, kDefaultDateCount) : kDefaultDateCount;
  if (ParseDateCount(text)) return text;
  engine::Log::Warning(std::string("GameData: stored ") + key + " is damaged (\"" + text +
                       "\"); reading the default " + kDefaultDateCount);
  return kDefaultDateCount;
}

std::string GameData::GetDayWatchVideo() const { return ReadDateCount("WatchVideo"); }
void GameData::SetDayWatchVideo(const std::string& text) {
  if (auto* s = Store()) s->SetString("WatchVideo", text);
}
std::string GameData::GetCurrentDailyBonus() const { return ReadDateCount("DailyBonus"); }
void GameData::SetCurrentDailyBonus(const std::string& text) {
  if (auto* s = Store()) s->SetString("DailyBonus", text);
}

// Stored goal values are clamped into ranges where the goal's sums (reward, amount, progress) cannot overflow:
// a damaged or edited value near INT_MAX would otherwise wrap them.
int GameData::GetPlayerGoalLevel() const { return std::clamp(ints_.ReadInt("PlayerGoalLevel", 0), 0, Goal::kMaxLevel); }
// Because the written value is clamped too, finishing a goal at kMaxLevel leaves the level there.
void GameData::SetPlayerGoalLevel(int level) { ints_.WriteInt("PlayerGoalLevel", std::clamp(level, 0, Goal::kMaxLevel)); }
int GameData::GetPlayerGoalProgress() const {
  return std::clamp(ints_.ReadInt("PlayerGoalProgress", 0), 0, Goal::kMaxProgress);
}
void GameData::SetPlayerGoalProgress(int progress) {
  ints_.WriteInt("PlayerGoalProgress", std::clamp(progress, 0, Goal::kMaxProgress));
}
// -1 stands for any stickman, as AddGoalProgress reads it, so it is both the default and the lower
// bound.
int GameData::GetPlayerGoalCharacter() const {
  return std::clamp(ints_.ReadInt("PlayerGoalCharacter", -1), -1, Goal::kMaxCatalogId);
}
void GameData::SetPlayerGoalCharacter(int id) { ints_.WriteInt("PlayerGoalCharacter", id); }
int GameData::GetPlayerGoalTrick() const { return std::clamp(ints_.ReadInt("PlayerGoalTrick", -1), -1, Goal::kMaxCatalogId); }
void GameData::SetPlayerGoalTrick(int id) { ints_.WriteInt("PlayerGoalTrick", id); }
// A stored 5 would read as false here, but LoadGoal looks at the raw number first and replaces
// such a goal.
bool GameData::GetPlayerGoalIsOneJump() const { return ints_.ReadInt("PlayerGoalIsOneJump", 1) == 1; }
void GameData::SetPlayerGoalIsOneJump(bool value) { ints_.WriteInt("PlayerGoalIsOneJump", value ? 1 : 0); }

// ---- colon lists and date-count texts ----

std::vector<int> GameData::StringToArray(const std::string& input) {
  std::vector<int> out;
  // ArrayToString writes an empty list as an empty text, so this is no damage and gives no
  // warning.
  if (input.empty()) return out;
  bool damaged = false;
  for (std::string_view piece : engine::SplitText(input, ':')) {
    int value;
    // Good pieces keep their order and repeats: "0:x:3:3" gives 0, 3, 3 and one warning after the
    // loop.
    if (ParseDecimal(piece, value)) out.push_back(value);
    else damaged = true;
  }
  if (damaged) engine::Log::Warning("GameData: damaged colon list \"" + input + "\"; bad pieces dropped");
  return out;
}

std::string GameData::ArrayToString(const std::vector<int>& array) {
  std::string out;
  for (size_t i = 0; i < array.size(); ++i) {
    // The colon goes before every element but the first: {0, 1, 3} becomes "0:1:3".
    if (i) out += ':';
    out += std::to_string(array[i]);
  }
  return out;
}

// Does not look for repeats; the Unlock methods and Buy check ownership before calling it.
std::vector<int> GameData::extendArray(int newid, const std::vector<int>& oldarr) {
  std::vector<int> out = oldarr;
  out.push_back(newid);
  return out;
}

std::optional<GameData::DateCount> GameData::ParseDateCount(const std::string& text) {
  const auto pieces = engine::SplitText(text, ':');
  // Exactly four pieces, so a text with a fifth field is refused as well as a short one.
  if (pieces.size() != 4) return std::nullopt;
  int v[4];
  for (int i = 0; i < 4; ++i)
    if (!ParseDecimal(pieces[i], v[i])) return std::nullopt;
  DateCount d{v[0], v[1], v[2], v[3]};
  // The month must be checked before the day, because DaysInMonth indexes its table with it.
  // "29:2:2024:0" then passes and "29:2:2023:0" is refused.
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12) return std::nullopt;
  if (d.day < 1 || d.day > DaysInMonth(d.month, d.year)) return std::nullopt;
  if (d.count < 0) return std::nullopt;
  return d;
}

// Checks nothing, so only a possible date with a count of 0 or more reads back through
// ParseDateCount.
std::string GameData::FormatDateCount(const DateCount& d) {
  return std::to_string(d.day) + ":" + std::to_string(d.month) + ":" + std::to_string(d.year) + ":" +
         std::to_string(d.count);
}

// ---- unlocks ----

namespace {
bool Contains(const std::vector<int>& list, int id) {
  for (int v : list)
    if (v == id) return true;
  return false;
}
}  // namespace

// Each check parses the stored list again, so it sees an unlock as soon as it is written.
bool GameData::CheckHasMap(int find) const { return Contains(GetUnlockedMapID(), find); }
bool GameData::CheckHasStickman(int find) const { return Contains(GetUnlockedStickmanID(), find); }
bool GameData::CheckHasTuck(int find) const { return Contains(GetUnlockedTuckID(), find); }

// Adds the id without payment. An owned id writes nothing, so repeated calls do not lengthen the
// list; whether the catalog has such a row is not checked.
void GameData::UnlockMap(int id) {
  if (!CheckHasMap(id)) SetUnlockedMapID(extendArray(id, GetUnlockedMapID()));
}
void GameData::UnlockStickman(int id) {
  if (!CheckHasStickman(id)) SetUnlockedStickmanID(extendArray(id, GetUnlockedStickmanID()));
}
void GameData::UnlockTuck(int id) {
  if (!CheckHasTuck(id)) SetUnlockedTuckID(extendArray(id, GetUnlockedTuckID()));
}

// Key and fallback must match those in the unlock getters, or a purchase would extend a different
// list from the one the ownership checks read.
bool GameData::BuyMap(int id, int64_t price) { return Buy("UnlockedMap", "0", "map_", id, price); }
bool GameData::BuyStickman(int id, int64_t price) { return Buy("UnlockedStickman", "0:1:3", "stickman_", id, price); }
bool GameData::BuyTuck(int id, int64_t price) { return Buy("UnlockedTuckID", "0:1", "trick_", id, price); }

bool GameData::Buy(const char* listKey, const char* listFallback, const char* item, int id, int64_t price) {
  std::vector<int> owned = ReadList(listKey, listFallback);
  // An owned id stops here, before the wallet is asked, so it cannot be charged twice.
  if (Contains(owned, id)) return false;
  engine::PreferenceBatch unlock;
  // Only prepared here, not written: buying trick 4 with "0:1" stored puts "0:1:4" in the batch.
  // The wallet gets it with the price and the label "trick_4", and its answer is the result of the
  // purchase.
  unlock.SetString(listKey, ArrayToString(extendArray(id, owned)));
  return wallet_.Buy(price, unlock, item + std::to_string(id));
}

// ---- first run and developer resets ----

void GameData::LoadPlayerData() {
  auto* store = Store();
  if (!store) return;
  // The balance key marks a store that has been started. Without it the full set of first records
  // is written; with it only missing keys are filled in, so existing progress stays.
  if (!store->HasKey(Wallet::kKey)) {
    PlayerFirstTimeLoad();
    return;
  }
  CompleteFirstTimeRecords();
  wallet_.ConvertOldBalance();
}

namespace {
// What the first start writes beside the balance (which the wallet adds), key by key; a store that holds "Coin"
// but lacks some of these (left half-written by a build that wrote them one at a time and was killed in between)
// gets the missing ones.
engine::PreferenceBatch FirstTimeRecords(const std::vector<int>& maps, const std::vector<int>& stickmen,
                                         const std::vector<int>& tucks) {
  // ResetRecords uses this as well, so the developer resets also put both best records back to 0.
  engine::PreferenceBatch records;
  records.SetString("UnlockedMap", GameData::ArrayToString(maps))
      .SetString("UnlockedStickman", GameData::ArrayToString(stickmen))
      .SetString("UnlockedTuckID", GameData::ArrayToString(tucks))
      .SetInt("BestJump", 0)
      .SetFloat("BestFlip", 0.f);
  return records;
}

// Uses the same three lists as PlayerFirstTimeLoad, so a completed store gets what a first start
// gets.
engine::PreferenceBatch FirstStartRecords() {
  return FirstTimeRecords(GameData::FirstMaps(), GameData::FirstStickmen(), GameData::FirstTucks());
}
}  // namespace

void GameData::CompleteFirstTimeRecords() {
  auto* store = Store();
  if (!store) return;
  engine::PreferenceBatch missing;
  std::string names;
  const engine::PreferenceBatch records = FirstStartRecords();
  // Only the presence of a key counts, not its value. If "UnlockedMap" and "BestFlip" are missing,
  // the batch gets those two and the other records keep what the player earned.
  for (const auto& [key, value] : records.GetWrites()) {
    if (store->HasKey(key)) continue;
    missing.Set(key, value);
    names += (names.empty() ? "" : ", ") + key;
  }
  // A complete store ends here, so an ordinary start neither warns nor writes.
  if (missing.IsEmpty()) return;
  engine::Log::Warning("GameData: the stored progress has \"Coin\" but lacks " + names +
                       "; completed from the first start's values (the free maps, stickmen and tricks unlocked)");
  store->Commit(missing);
}

// One transaction: a start killed at any moment leaves either every first-time record or none of them (then the
// next start is a first start again), never a balance without its unlock lists.
void GameData::ResetRecords(int64_t coins, const std::vector<int>& maps, const std::vector<int>& stickmen,
                            const std::vector<int>& tucks) {
  wallet_.Reset(coins, FirstTimeRecords(maps, stickmen, tucks));
}

// These lists are built on the first call and live until the program ends, so the returned
// references may be kept.
const std::vector<int>& GameData::FirstMaps() {
  static const std::vector<int> ids{0, 1, 2};
  return ids;
}
const std::vector<int>& GameData::FirstStickmen() {
  static const std::vector<int> ids{0, 1, 3};
  return ids;
}
const std::vector<int>& GameData::FirstTucks() {
  static const std::vector<int> ids{0, 1};
  return ids;
}

void GameData::PlayerFirstTimeLoad() { ResetRecords(Wallet::kStartCoins, FirstMaps(), FirstStickmen(), FirstTucks()); }
// Leaves only id 0 of each kind owned, beside a large balance.
void GameData::PlayerMoneyLoad() { ResetRecords(999999999, {0}, {0}, {0}); }
// The catalogs must be loaded before this runs: a missing one gives an empty id list, which is
// stored as an empty text and leaves nothing of that kind owned.
void GameData::PlayerUnlockAllLoad() {
  ResetRecords(100, AllIds(listMap), AllIds(listStickman), AllIds(listTuck));
}

std::vector<int> GameData::AllIds(const std::optional<nlohmann::json>& list) {
  std::vector<int> ids;
  if (!list) return ids;
  for (const auto& row : *list)
    if (row.is_object() && row.contains("id") && row["id"].is_number_integer()) ids.push_back(row["id"].get<int>());
  return ids;
}

// ---- goals ----

void GameData::CreateGoal() {
  const int level = GetPlayerGoalLevel();
  // Even levels ask for jumps, odd ones for flips. LoadGoal works the type out from the level in
  // the same way, so change both together.
  const GoalType type = level % 2 == 0 ? JumpCount : FlipCount;
  auto& random = GetEngine().GetRandom();
  const int stickRows = listStickman ? static_cast<int>(listStickman->size()) : 0;
  const int tuckRows = listTuck ? static_cast<int>(listTuck->size()) : 0;
  // With a missing or empty catalog there is nothing to draw from. CurrentPlayerGoal keeps what it
  // held, which is null at the start, and the goal methods below do nothing while it is null.
  if (stickRows == 0 || tuckRows == 0) {
    engine::Log::Error("GameData: no catalogs, no goal");
    return;
  }
  // A number drawn from the row count is tried as an id. With 0, 1 and 3 owned, a draw of 1 stays
  // 1 if it has a row, while 2 becomes -1, any stickman. The fewer the player owns, the more often
  // the goal leaves the choice open; the trick below is drawn likewise.
  const int stick = random.Range(0, stickRows);
  const int charid = IsChoosableStickman(stick) ? stick : -1;
  const int tuck = random.Range(0, tuckRows);
  const int tuckid = IsChoosableTuck(tuck) ? tuck : -1;
  engine::Log::Info("create goal");
  const bool inOneJump = random.Range(0, 2) == 0;
  CurrentPlayerGoal = std::make_shared<Goal>(Store(), type, charid, tuckid, level, inOneJump, Language());
}

bool GameData::IsChoosableStickman(int id) const { return CheckHasStickman(id) && FindRow(listStickman, id); }
bool GameData::IsChoosableTuck(int id) const { return CheckHasTuck(id) && FindRow(listTuck, id); }

// Reads the raw numbers, because the clamped getters would hide damage: a stored stickman of -7
// reads as -1 there, but is reported here. The defaults equal the getters', so absent keys pass.
// Only the first problem found is named.
std::string GameData::StoredGoalProblem() const {
  const int level = ints_.ReadInt("PlayerGoalLevel", 0);
  const int charid = ints_.ReadInt("PlayerGoalCharacter", -1);
  const int tuckid = ints_.ReadInt("PlayerGoalTrick", -1);
  const int oneJump = ints_.ReadInt("PlayerGoalIsOneJump", 1);
  if (level < 0 || level > Goal::kMaxLevel) return "level " + std::to_string(level) + " out of range";
  if (oneJump != 0 && oneJump != 1) return "one-jump flag " + std::to_string(oneJump);
  if (charid != -1 && !IsChoosableStickman(charid)) return "stickman " + std::to_string(charid) + " not choosable";
  if (tuckid != -1 && !IsChoosableTuck(tuckid)) return "trick " + std::to_string(tuckid) + " not choosable";
  return "";
}

void GameData::LoadGoal() {
  // A goal that names a stickman or trick the player cannot choose could never progress, and a damaged level
  // or flag would make an unreachable target: a fresh goal replaces it, at the stored level when that is
  // readable. The progress counted so far is kept (and pays at most once, with the reset at the end of a run).
  if (const std::string problem = StoredGoalProblem(); !problem.empty()) {
    engine::Log::Warning("GameData: the stored goal is damaged (" + problem + "); a fresh goal replaces it");
    // Writes the clamped level back, so a stored -3 becomes 0, before CreateGoal reads it for the
    // new goal.
    SetPlayerGoalLevel(GetPlayerGoalLevel());
    CreateGoal();
    return;
  }
  const int level = GetPlayerGoalLevel();
  const GoalType type = level % 2 == 0 ? JumpCount : FlipCount;
  engine::Log::Info("load goal");
  CurrentPlayerGoal = std::make_shared<Goal>(Store(), type, GetPlayerGoalCharacter(), GetPlayerGoalTrick(), level,
                                             GetPlayerGoalIsOneJump(), Language());
}

void GameData::AddGoalProgress(int amount, int charid, int tuckid) {
  if (!CurrentPlayerGoal) return;
  const Goal& g = *CurrentPlayerGoal;
  // A goal for stickman 3 with trick -1 counts any trick, but only when stickman 3 did it. The sum
  // is made in 64 bits and clamped before the cast, so a large amount cannot wrap and a negative
  // one stops at 0. The one-jump condition is not looked at here.
  if ((g.charid == -1 || g.charid == charid) && (g.tuckid == -1 || g.tuckid == tuckid))
    SetPlayerGoalProgress(static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(GetPlayerGoalProgress()) + amount,
                                                               0, Goal::kMaxProgress)));
}

void GameData::CheckDoneGoal() {
  if (!CurrentPlayerGoal) return;
  // Reaching the amount is enough: 5 of 5 is done. Anything above it is dropped by the reset
  // below, not carried into the next goal.
  if (CurrentPlayerGoal->Amount <= static_cast<float>(GetPlayerGoalProgress())) {
    const int reward = CurrentPlayerGoal->Reward;
    // Level and progress are stored before the payment, so a listener told of the new balance
    // already reads the raised level and a progress of 0.
    SetPlayerGoalLevel(GetPlayerGoalLevel() + 1);
    SetPlayerGoalProgress(0);
    wallet_.Earn(reward, CoinReason::Goal);
    // Has to come after the level is raised, since it reads the stored level: a jump goal at level
    // 4 is followed by a flip goal at level 5.
    CreateGoal();
  }
}

// ---- connectivity ----

engine::Routine GameData::checkInternetConnection(std::function<void(bool)> action) {
  // Only makes the routine; the caller has to run it, as CheckInternet does with StartCoroutine.
  return Mossgate::ProbeConnection(GetEngine(), connectivityProbeUrl, std::move(action));
}

// Asking uses up the answer: the mark is written before the caller acts on it, so call this only
// where the report is really sent.
bool GameData::TakeFirstRunEnd() {
  if (ints_.ReadInt("TutorialEndSent", 0) == 1) return false;
  ints_.WriteInt("TutorialEndSent", 1);
  return true;
}

void GameData::CheckInternet(engine::GameObject* viewVideoButton) {
  if (!viewVideoButton) return;
  // The answer can come after the screen that owns the button is gone: look the button up again then.
  engine::Ref<engine::GameObject> button(viewVideoButton);
  // The coroutine runs on this component, not on the button, so it goes on when the button's
  // screen closes.
  StartCoroutine(checkInternetConnection([button](bool online) {
    engine::GameObject* go = button.Get();
    // An object still being torn down can be found but must not be changed, so it is skipped like
    // a missing one.
    if (!go || go->IsDestroying()) return;
    if (auto* touch = go->GetComponent<engine::TouchArea>()) touch->SetEnabled(online);
    engine::Widget* face = go->GetComponent<engine::Sprite>();
    if (!face) face = go->GetComponent<engine::Widget>();  // a face drawn without art
    // A button with neither sprite nor widget keeps its look, though its touch area has been
    // switched.
    if (face) face->SetAlpha(online ? kOnlineAlpha : kOfflineAlpha);
  }));
}
