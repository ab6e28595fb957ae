/*
 * Holds the player's info row and runs the daily reset. A queued server time request leads to the
 * date test; when the day differs, the daily counters are cleared, attendance is updated and the
 * affected rows go out in one transaction. The exact time of the last reset lives in lastLogin_
 * beside its rounded float cell, so changes to it go through SetLastLogin, which sets both, and
 * AddCurrent sends the exact one.
 */
#include "game/data/player/UserInfoTable.h"

#include "backend/client/BackendClient.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/player/ServerDate.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

namespace {

constexpr const char* AttendanceColumn = "Attendance";

}  // namespace

UserInfoTable::UserInfoTable(DatabaseManager& db)
    : FlatTable(db, "UserInfoTable", tableName_, "LoadStatusFailed",
                {{Hp, 100.f},
                 {Mp, 100.f},
                 {LastMap, 0.f},
                 {LastLogin, 0.f},
                 {removeAd, 0.f},
                 {gachaNum, 0.f},
                 {passSelectedIdx, 0.f},
                 {currentFloorIdx, 0.f},
                 {receiveReviewReward, 0.f},
                 {dailyEnemyKillCount, 0.f},
                 {dailyTicketBuyCount, 0.f},
                 {receivedTicketReward, 0.f},
                 {bonusDungeonEnterCount, 0.f},
                 {chatBan, 0.f},
                 {tutorialCurrentStep, 2.f},
                 {tutorialClearFlags, 0.f},
                 {managerDescriptionFlags, 0.f}}) {}

void UserInfoTable::SetLastLogin(std::int64_t seconds) {
  lastLogin_ = seconds;
  SetLocal(LastLogin, static_cast<float>(seconds));
}

void UserInfoTable::AddCurrent(const std::string& column, ColumnParams& params) const {
  if (column == LastLogin) {
    params.Add(column, lastLogin_);
  } else {
    FlatTable::AddCurrent(column, params);
  }
}

// For an existing row without LastLogin the time becomes 0, so the next date test finds another
// day and runs the reset.
float UserInfoTable::DefaultFor(const std::string& column, const float& schemaDefault, bool newRow) {
  if (column != LastLogin) return schemaDefault;
  std::int64_t seconds = 0;
  if (newRow) {
    // A new account starts its day now, so no reset runs on its first day.
    backend::BackendResult r = db_.client().Call(backend::requests::UtcTime());
    // Both a successful answer and a readable time are needed. Otherwise seconds stays 0 and,
    // unlike a normal new account, this one is reset at its first date test.
    if (auto t = ServerDate::ParseUtcTime(r.GetJson()["utcTime"].AsString()); r.IsSuccess() && t) {
      seconds = *t;
      currentServerDate = static_cast<double>(*t);
    } else {
      engine::Log::Warning("UserInfoTable server time for LastLogin failed");
    }
  }
  SetLastLogin(seconds);
  return static_cast<float>(seconds);
}

int UserInfoTable::ReadExistingRow(const backend::JsonValue& row, ColumnParams& missing) {
  // The base class reads the row first; LastLogin is then taken again from its stored text, so
  // that lastLogin_ does not come from the rounded float. Text that is no number gives 0.
  int count = FlatTable::ReadExistingRow(row, missing);
  if (row.Has(LastLogin)) {
    auto exact = PackedText::ParseNumber(row[LastLogin]["N"].AsString());
    SetLastLogin(exact ? static_cast<std::int64_t>(*exact) : 0);
  }
  return count;
}

void UserInfoTable::AutoUpdateRoutine() {
  UpdateLastLoginTime();
  UpdatekillCount();
}

void UserInfoTable::UpdateLastLoginTime() {
  // The callback holds a plain this, so the table must outlive the queued request. A failed or
  // unreadable answer leaves the dates as they are, and the test waits for a later call.
  db_.client().QueueGetUtcTime([this](const backend::BackendResult& r) {
    if (!r.IsSuccess()) return;
    auto now = ServerDate::ParseUtcTime(r.GetJson()["utcTime"].AsString());
    if (!now) return;
    RunDateTest(*now);
  });
}

void UserInfoTable::RunDateTest(std::int64_t nowSeconds) {
  // Set before the test because DateChanged takes the new LastLogin from it.
  currentServerDate = static_cast<double>(nowSeconds);
  // Calendar days are compared, not elapsed time: 23:59 and 00:01 are two different days, though
  // only two minutes apart.
  if (ServerDate::DayNumber(lastLogin_) == ServerDate::DayNumber(nowSeconds)) return;
  DateChanged(ServerDate::WeekNumber(lastLogin_) != ServerDate::WeekNumber(nowSeconds),
              ServerDate::MonthNumber(lastLogin_) != ServerDate::MonthNumber(nowSeconds));
}

void UserInfoTable::ClearDailyMission() { db_.UpdateDailyMission(DailyMissionKey::Attendance, 1); }

void UserInfoTable::DateChanged(bool weekChanged, bool monthChanged) {
  WhenDateChanged.Emit();
  // Attendance is updated before the operations are gathered, so the one built for it below can
  // carry the new value.
  ClearDailyMission();

  std::vector<backend::requests::TransactionOp> ops;
  DailyPassServerTable& dailyPass = db_.dailyPassServerTable;
  dailyPass.ResetDailyPassLocal();
  ops.push_back(dailyPass.Operation(dailyPass.Columns()));

  for (const char* c : {dailyEnemyKillCount, dailyTicketBuyCount, receivedTicketReward, bonusDungeonEnterCount})
    SetLocal(c, 0.f);
  // The counters and the time are changed before Operation is called, since it is given only
  // column names and takes the values from the table.
  SetLastLogin(static_cast<std::int64_t>(currentServerDate));
  ops.push_back(
      Operation({dailyEnemyKillCount, dailyTicketBuyCount, receivedTicketReward, bonusDungeonEnterCount, LastLogin}));

  // The result is optional: with nothing to reset, the purchase table adds no operation.
  if (auto op = db_.iapServerTable.ResetBuyCounts(weekChanged, monthChanged)) ops.push_back(*op);
  // The day's attendance goes with the day's new "LastLogin": written apart, a lost write could
  // count the day twice or not at all.
  if (db_.dailyMissionTable.Has(AttendanceColumn)) {
    // Drops any delayed write waiting for this column, as the transaction now carries it.
    DelayedServerSync::Instance().Cancel(DatabaseManager::DailyMissionSyncKey(AttendanceColumn));
    ops.push_back(db_.dailyMissionTable.Operation(std::vector<std::string>{AttendanceColumn}));
  }
  db_.SendTransaction(std::move(ops), true, {}, {});
}

}  // namespace mageborn
