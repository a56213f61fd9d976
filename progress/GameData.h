#pragma once
// The player data store: the three read-only catalogs (tricks, maps, stickmen), the player's progress in the
// preference store (coins, records, unlocks, beginner counter, bonus dates, goal state: read and written
// straight through, never cached), the goal in force, the mode fields that carry the play mode across scenes,
// and the connectivity probe. Lives for the whole run of the app.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/StoreInts.h"
#include "engine/core/Core.h"
#include "kit/ConnectivityProbe.h"
#include "progress/Goal.h"
#include "progress/Wallet.h"

namespace engine {
class PreferenceStore;
class GameObject;
}  // namespace engine

enum LoadType : int { MenuGame = 0, OnePlayer = 1, TwoPlayers = 2 };

class GameData : public engine::Component, public engine::AppSingleton<GameData> {
 public:
  // The coin balance never leaves 0..kMaxCoins (the wallet's ceiling); prices are clamped to +-kMaxCoins.
  static constexpr int64_t kMaxCoins = Wallet::kMaxCoins;

  // The page the connectivity probe asks for (a setting: any small public page answered over plain HTTP).
  std::string connectivityProbeUrl = Mossgate::kConnectivityProbeUrl;
  // Raised by the wallet after every change of the balance with the old and the new value (as stored); the coin
  // counters listen while they are enabled.
  engine::Event<int64_t, int64_t> onPlayerCoinChanged;

  std::optional<nlohmann::json> listTuck;
  std::optional<nlohmann::json> listMap;
  std::optional<nlohmann::json> listStickman;
  int LoadType = MenuGame;
  int PrevLoad = MenuGame;
  std::shared_ptr<Goal> CurrentPlayerGoal;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // True when all three catalogs loaded; the game refuses to start play otherwise.
  bool HasCatalogs() const { return listTuck && listMap && listStickman; }

  // Catalogs.
  void LoadTuckData();
  void LoadMapData();
  void LoadStickData();
  std::optional<nlohmann::json> LoadPlayerTuck(int tuckid) const;
  int64_t GetTuckPrice(int id) const;
  int64_t GetStickmanPrice(int id) const;
  int64_t GetMapPrice(int id) const;
  bool GetMapIs2P(int id) const;
  std::string GetTuckName(int id) const;
  std::string GetTuckDesc(int id) const;
  std::string GetStickmanName(int id) const;
  std::string GetStickmanDesc(int id) const;
  std::string GetMapName(int id) const;

  // The player's coins: every coin that comes in or goes out goes through the wallet with its reason.
  Wallet& GetWallet() { return wallet_; }

  // Stored progress.
  int64_t GetPlayerCoin() const { return wallet_.Balance(); }
  // Sets the balance outright through the wallet (developer resets and tests; screens earn or buy instead).
  void SetPlayerCoin(int64_t coins) { wallet_.Reset(coins); }
  int GetPlayerBestJumps() const;
  void SetPlayerBestJumps(int jumps);
  float GetPlayerBestFlips() const;
  void SetPlayerBestFlips(float flips);
  std::vector<int> GetUnlockedMapID() const;
  void SetUnlockedMapID(const std::vector<int>& ids);
  std::vector<int> GetUnlockedStickmanID() const;
  void SetUnlockedStickmanID(const std::vector<int>& ids);
  std::vector<int> GetUnlockedTuckID() const;
  void SetUnlockedTuckID(const std::vector<int>& ids);
  int GetFirstTime() const;
  void SetFirstTime(int value);
  std::string GetDayWatchVideo() const;  // "day:month:year:count"; a damaged text reads as the default
  void SetDayWatchVideo(const std::string& text);
  std::string GetCurrentDailyBonus() const;
  void SetCurrentDailyBonus(const std::string& text);
  int GetPlayerGoalLevel() const;
  void SetPlayerGoalLevel(int level);
  int GetPlayerGoalProgress() const;
  void SetPlayerGoalProgress(int progress);
  int GetPlayerGoalCharacter() const;
  void SetPlayerGoalCharacter(int id);
  int GetPlayerGoalTrick() const;
  void SetPlayerGoalTrick(int id);
  bool GetPlayerGoalIsOneJump() const;
  void SetPlayerGoalIsOneJump(bool value);

  // Colon lists ("0:1:3"). Pieces that are not decimal integers are dropped with one warning.
  static std::vector<int> StringToArray(const std::string& input);
  static std::string ArrayToString(const std::vector<int>& array);
  static std::vector<int> extendArray(int newid, const std::vector<int>& oldarr);
  // Date-count texts ("19:5:2017:0"): nullopt when damaged (bad piece, too few fields, impossible date).
  struct DateCount {
    int day, month, year, count;
  };
  static std::optional<DateCount> ParseDateCount(const std::string& text);
  static std::string FormatDateCount(const DateCount& value);

  bool CheckHasMap(int find) const;
  bool CheckHasStickman(int find) const;
  bool CheckHasTuck(int find) const;
  void UnlockMap(int id);
  void UnlockStickman(int id);
  void UnlockTuck(int id);
  // Buying with coins: when the balance covers the price, the price leaves the balance and the id joins the
  // end of its unlock list in one durable step (the coin displays are told as for any balance change). With
  // too few coins, an id already owned, a negative price or a failed write nothing changes and it says false.
  bool BuyMap(int id, int64_t price);
  bool BuyStickman(int id, int64_t price);
  bool BuyTuck(int id, int64_t price);

  // What a first start owns: these maps, stickmen and tricks (and Wallet::kStartCoins).
  static const std::vector<int>& FirstMaps();
  static const std::vector<int>& FirstStickmen();
  static const std::vector<int>& FirstTucks();

  // The first-run check: a store without "Coin" gets the first start's records in one durable step; one that has
  // "Coin" but lacks any of the others is completed from them (one warning).
  void LoadPlayerData();
  void PlayerFirstTimeLoad();
  void PlayerMoneyLoad();
  void PlayerUnlockAllLoad();

  // Goals. A goal names only a stickman or trick the player can choose: owned, with a catalog row.
  bool IsChoosableStickman(int id) const;
  bool IsChoosableTuck(int id) const;
  // What is wrong with the stored goal ("" when nothing): a level or flag out of range, an id not choosable.
  std::string StoredGoalProblem() const;
  void CreateGoal();
  void LoadGoal();
  void AddGoalProgress(int amount, int charid, int tuckid);
  void CheckDoneGoal();

  // Connectivity: calls action(true) when one plain HTTP request to the probe page ends without an error.
  engine::Routine checkInternetConnection(std::function<void(bool)> action);
  // Greys out a video-reward button while offline (touch off and alpha 0.1), restores it when online. The
  // button keeps its state until the answer comes; a button destroyed by then is left alone.
  static constexpr float kOnlineAlpha = 1.f;
  static constexpr float kOfflineAlpha = 0.1f;
  void CheckInternet(engine::GameObject* viewVideoButton);

  // True once per player: the first run's end, for the tutorial-completion report (the mark is stored, so a
  // later start does not report it again).
  bool TakeFirstRunEnd();

 private:
  engine::PreferenceStore* Store() const;
  int Language() const;
  StoreInts ints_{"GameData", [this] { return Store(); }};  // the stored numbers, straight through
  std::vector<int> ReadList(const char* key, const char* fallback) const;
  std::string ReadDateCount(const char* key) const;
  bool Buy(const char* listKey, const char* listFallback, const char* item, int id, int64_t price);
  void LoadCatalog(std::optional<nlohmann::json>& field, const char* resource);
  const nlohmann::json* FindRow(const std::optional<nlohmann::json>& list, int id) const;
  int64_t PriceOf(const std::optional<nlohmann::json>& list, int id) const;
  static std::vector<int> AllIds(const std::optional<nlohmann::json>& list);
  void CompleteFirstTimeRecords();
  void ResetRecords(int64_t coins, const std::vector<int>& maps, const std::vector<int>& stickmen,
                    const std::vector<int>& tucks);

  Wallet wallet_{[this] { return Store(); }, onPlayerCoinChanged};
};
