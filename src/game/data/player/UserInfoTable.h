#pragma once

#include <cstdint>
#include <string>

#include "engine/reactive/Signal.h"
#include "game/data/player/FlatTable.h"

namespace mageborn {

// "UserInfo": map, daily counters, tutorial flags and the time of the last daily reset.
class UserInfoTable : public FlatTable<float> {
 public:
  static constexpr const char* tableName_ = "UserInfo";
  static constexpr const char* Hp = "Hp";
  static constexpr const char* Mp = "Mp";
  static constexpr const char* LastMap = "LastMap";
  static constexpr const char* LastLogin = "LastLogin";
  static constexpr const char* removeAd = "removeAd";
  static constexpr const char* gachaNum = "gachaNum";
  static constexpr const char* passSelectedIdx = "passSelectedIdx";
  static constexpr const char* currentFloorIdx = "currentFloorIdx";
  static constexpr const char* receiveReviewReward = "receiveReviewReward";
  static constexpr const char* dailyEnemyKillCount = "dailyEnemyKillCount";
  static constexpr const char* dailyTicketBuyCount = "dailyTicketBuyCount";
  static constexpr const char* receivedTicketReward = "receivedTicketReward";
  static constexpr const char* bonusDungeonEnterCount = "bonusDungeonEnterCount";
  static constexpr const char* chatBan = "chatBan";
  static constexpr const char* tutorialCurrentStep = "tutorialCurrentStep";
  static constexpr const char* tutorialClearFlags = "tutorialClearFlags";
  static constexpr const char* managerDescriptionFlags = "managerDescriptionFlags";

  explicit UserInfoTable(DatabaseManager& db);

  // Server time and the daily reset test, then the kill count upload.
  void AutoUpdateRoutine();
  void UpdatekillCount() { UpData(dailyEnemyKillCount, false); }
  // Asks the server time through the queue; its answer runs the date test.
  void UpdateLastLoginTime();
  // The date test for a server time: resets when the UTC+9 calendar date differs from the one
  // of the last reset.
  void RunDateTest(std::int64_t nowSeconds);
  void DateChanged(bool weekChanged, bool monthChanged);
  void ClearDailyMission();
  bool HasRemoveAd() const { return Value(removeAd) == 1.0f; }

  // "LastLogin" in whole seconds. A float cell cannot hold today's Unix time to the second (it
  // is off by up to a minute), which could put a reset made just after midnight back on the
  // previous day and reset twice; so the exact value is kept and written from here.
  std::int64_t lastLoginSeconds() const { return lastLogin_; }
  double currentServerDate = 0;
  engine::Signal<> WhenDateChanged;

  void AddCurrent(const std::string& column, ColumnParams& params) const override;

 protected:
  float DefaultFor(const std::string& column, const float& schemaDefault, bool newRow) override;
  int ReadExistingRow(const backend::JsonValue& row, ColumnParams& missing) override;

 private:
  void SetLastLogin(std::int64_t seconds);
  std::int64_t lastLogin_ = 0;
};

}  // namespace mageborn
