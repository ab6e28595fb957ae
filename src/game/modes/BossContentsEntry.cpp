/*
 * Takes a boss raid entry or a sweep from the button press to its server answer. Both start with
 * the same refusal check and share one pending flag, which Settle clears. An entry takes its
 * ticket locally, queues the write and moves on only when that succeeds. A sweep first fetches the
 * score, then asks the player, and spends tickets only after a yes. Answers arrive later through
 * callbacks, so each one checks Alive before touching this object.
 */
#include "game/modes/BossContentsEntry.h"

#include <algorithm>
#include <cmath>

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/GameBalance.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/Utils.h"
#include "game/modes/GameManager.h"
#include "game/modes/SingleRaidManager.h"
#include "game/screens/social/RankManager.h"

namespace mageborn {

namespace {

void Alarm(const std::string& text) { PopupManager::Instance().ShowAlarmMessage(text); }

// Goods are stored as floats; rounding down means 0.9 of a ticket counts as none.
int Tickets() { return static_cast<int>(std::floor(DatabaseManager::Instance().goodsTable.Value(GoodsTable::Ticket))); }

}  // namespace

// The lock and level come before the tickets, so a player who fails both hears about the lock. It
// reads the database instance, so callers check that it exists first.
std::optional<std::string> BossContentsEntry::Refusal(const BossTableData& boss) {
  DatabaseManager& db = DatabaseManager::Instance();
  if (boss.islock || db.statusTable.Value(StatusTable::Level) < GameBalance::bossUnlockLevel) return Locked;
  if (Tickets() <= 0) return NoTicket;
  return std::nullopt;
}

std::string BossContentsEntry::SweepQuestion(float score, int count) {
  return Utils::ConvertBigFloat(score) + "점으로 " + std::to_string(count) + "번\n소탕 하시겠습니까?";
}

// The returned check holds only a weak reference to the token, so a waiting callback doesn't keep
// it alive. It turns false once this object is destroyed or the database is gone, and callers must
// test it before using either.
std::function<bool()> BossContentsEntry::Alive() const {
  std::weak_ptr<const bool> token = token_;
  return [token] { return !token.expired() && DatabaseManager::IsInstance(); };
}

// The flag drops before the handler runs, so a handler that reads pending or starts another
// attempt isn't refused by the one just ended.
void BossContentsEntry::Settle() {
  pending_ = false;
  if (whenSettled) whenSettled();
}

// True means the entry was started, not that the raid was reached; the write can still fail and
// return the ticket.
bool BossContentsEntry::TryEnter(const BossTableData& boss) {
  if (pending_ || !DatabaseManager::IsInstance()) return false;
  if (auto why = Refusal(boss)) {
    Alarm(*why);
    return false;
  }
  pending_ = true;
  DatabaseManager& db = DatabaseManager::Instance();
  // Taken before CurrentValues is read for the write below, and it stops the same ticket from
  // being spent elsewhere while the answer is awaited.
  db.goodsTable.AddLocalData(GoodsTable::Ticket, -1.0f);
  const int bossId = boss.id;
  auto alive = Alive();
  db.goodsTable.QueueUpdate(db.goodsTable.CurrentValues({GoodsTable::Ticket}),
                            [this, alive, bossId](const backend::BackendResult& r) {
                              if (!alive()) return;
                              Settle();
                              if (!r.IsSuccess()) {
                                // Not entered, so not paid for.
                                DatabaseManager& again = DatabaseManager::Instance();
                                // Adding one back, rather than restoring a saved total, keeps
                                // ticket changes made while the write was under way.
                                again.goodsTable.AddLocalData(GoodsTable::Ticket, 1.0f);
                                again.goodsTable.SyncToServerEach(GoodsTable::Ticket);
                                Alarm(WriteFailed);
                                return;
                              }
                              if (enter) {
                                enter(bossId);
                              } else if (GameManager* gm = GameManager::InstanceOrNull()) {
                                // Null: a mode built for a test has no game manager to send the player back.
                                gm->SetBossId(bossId);
                                gm->LoadContents(ContentsType::SingleRaid);
                              }
                            });
  return true;
}

// The pending flag stays set through the score request and the open question, so no entry can
// start in between. True only means the attempt was accepted: with no score it may already have
// ended when this returns.
bool BossContentsEntry::TrySweep(const BossTableData& boss, int sweepCount) {
  if (pending_ || !DatabaseManager::IsInstance()) return false;
  if (auto why = Refusal(boss)) {
    Alarm(*why);
    return false;
  }
  pending_ = true;
  auto alive = Alive();
  // The boss row is captured by value because the answer may come after the caller's reference is
  // gone.
  auto answer = [this, alive, boss, sweepCount](std::optional<float> score) {
    if (!alive()) return;
    if (!score) {
      Alarm(NoScore);
      Settle();
      return;
    }
    Ask(boss, sweepCount, *score);
  };
  if (requestScore) {
    requestScore(std::move(answer));
  } else if (RankManager* ranks = RankManager::InstanceOrNull()) {
    // Null: rankings exist only with a back-end; without one the score stays local.
    ranks->RequestMyBossRank([answer](const RankManager::Entry& entry) {
      answer(entry ? std::optional<float>(entry->Score) : std::nullopt);
    });
  } else {
    // With no source for a score, this takes the same path as an unregistered one: an alarm, then
    // Settle.
    answer(std::nullopt);
  }
  return true;
}

void BossContentsEntry::Ask(const BossTableData& boss, int sweepCount, float score) {
  // Null: a mode built for a test runs without popups and goes on at once.
  PopupManager* popups = PopupManager::InstanceOrNull();
  if (!confirm && popups == nullptr) {
    Settle();
    return;
  }
  // The question names what can be paid for: a choice of 30 with 12 tickets asks about 12.
  const int shown = std::min(sweepCount, Tickets());
  auto alive = Alive();
  // A second press of yes finds the sweep already answered.
  auto answered = std::make_shared<bool>(false);
  auto yes = [this, alive, answered, boss, sweepCount, score] {
    if (!alive() || *answered) return;
    *answered = true;
    Sweep(boss, sweepCount, score);
  };
  // Shares the flag with yes, so whichever answer comes first wins and the other does nothing.
  auto no = [this, alive, answered] {
    if (!alive() || *answered) return;
    *answered = true;
    Settle();
  };
  if (confirm) {
    confirm(SweepQuestion(score, shown), yes, no);
  } else {
    popups->ShowYesNoPopup(CommonString::Notice, SweepQuestion(score, shown), yes, no);
  }
}

void BossContentsEntry::Sweep(const BossTableData& boss, int sweepCount, float score) {
  // Counted again now: tickets may have gone while the question was open.
  const int count = std::min(sweepCount, Tickets());
  // Nothing has been spent yet, so ending here needs no refund.
  if (count <= 0) {
    Alarm(NoTicket);
    Settle();
    return;
  }
  DatabaseManager& db = DatabaseManager::Instance();
  // Rewards are worked out for the reduced count, the same number that is taken in tickets below.
  std::vector<RewardData> rewards = SingleRaidManager::GetRewawrdData(boss, score, count);
  if (std::none_of(rewards.begin(), rewards.end(),
                   [](const RewardData& r) { return r.itemType == Item_Type::Ticket; })) {
    rewards.push_back({Item_Type::Ticket, 0});  // so the transaction writes the ticket total
  }
  db.goodsTable.AddLocalData(GoodsTable::Ticket, -static_cast<float>(count));
  auto alive = Alive();
  db.SendTransaction(
      rewards, std::nullopt,
      [this, alive, rewards, count] {
        if (!alive()) return;
        DatabaseManager::Instance().UpdateDailyMission(DailyMissionKey::RewardedBossContents, count);
        std::vector<RewardData> shown;
        // Also hides the zero ticket entry that was added only for the transaction.
        std::copy_if(rewards.begin(), rewards.end(), std::back_inserter(shown),
                     [](const RewardData& r) { return r.amount != 0; });
        if (whenSwept) whenSwept(shown);
      },
      [this, alive] {
        if (alive()) Settle();
      });
}

}  // namespace mageborn
