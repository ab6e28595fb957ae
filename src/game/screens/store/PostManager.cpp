#include "game/screens/store/PostManager.h"

#include <algorithm>
#include <memory>

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

namespace {

backend::BackendClient* Client() {
  return DatabaseManager::IsInstance() ? &DatabaseManager::Instance().client().Raw() : nullptr;
}

void Confirm(std::string_view title, std::string_view text) {
  if (PopupManager::IsInstance()) PopupManager::Instance().ShowConfirmPopup(title, text, {}, true);
}

void AskRetry(std::string_view title, std::string_view text, std::function<void()> yes) {
  if (PopupManager::IsInstance()) PopupManager::Instance().ShowYesNoPopup(title, text, std::move(yes), {});
}

}  // namespace

PendingPostGrants PostManager::Pending() { return PendingPostGrants(engine().preferences()); }

void PostManager::Start() {
  // The field is up, so the player's tables are loaded: settle what an earlier run left unwritten.
  std::vector<PostGrant> left = Pending().Load();
  if (!left.empty() && DatabaseManager::IsInstance()) {
    // A write that landed with its answer lost is in the loaded row already: not paid again.
    std::vector<std::string> paid;
    std::erase_if(left, [&](const PostGrant& g) {
      const bool done = DatabaseManager::Instance().postReceiptTable.Paid(g.inDate);
      if (done) paid.push_back(g.inDate);
      return done;
    });
    if (!paid.empty()) {
      engine::Log::Info("Dropped {} mail grants already in the player's row", paid.size());
      Pending().Remove(paid);
    }
  }
  if (!left.empty() && DatabaseManager::IsInstance()) {
    engine::Log::Info("Writing {} mail grants left from an earlier run", left.size());
    for (const PostGrant& g : left) {
      if (appliedThisRun_.insert(g.inDate).second) {
        DatabaseManager::Instance().AddLocalValue(g.itemType, static_cast<double>(g.itemCount));
      }
    }
    Write(left, {});
  }
  RefreshPost(false);
}

void PostManager::RefreshPost(bool retry) {
  backend::BackendClient* client = Client();
  if (client == nullptr) return;
  client->GetMailAsync([this, alive = Alive(), retry](const backend::BackendResult& r) {
    if (!alive()) return;
    if (!r.IsSuccess()) {
      engine::Log::Warning("Mail refresh failed: {}", r.GetMessage());
      if (retry)
        AskRetry(RefreshFailTitle, RefreshFailText, [this, alive] {
          if (alive()) RefreshPost(true);
        });
      return;
    }
    WriteLeftovers();
    postList.clear();
    const backend::JsonValue list = r.GetJson()["fromAdmin"];
    for (std::size_t i = 0; list.IsArray() && i < list.Size(); ++i) {
      if (auto info = PostInfo::FromJson(list[i])) {
        postList.push_back(std::move(*info));
      } else {
        engine::Log::Warning("Skipped a malformed mail: {}", list[i].Dump());
      }
    }
    WhenPostRefreshed.Emit();
  });
}

void PostManager::ReceivePost(const PostInfo& record) {
  if (!PostInfo::CanReceive(record.itemType)) {
    // Refused before the service marks it received, so the mail waits for a version that can apply it.
    Confirm(CommonString::Notice, RefusedText);
    WhenPostRefreshed.Emit();
    return;
  }
  if (receiving_) return;
  receiving_ = true;
  retry_ = [this, record] { ReceivePost(record); };
  ReceiveNext({record}, {}, false);
}

void PostManager::ReceiveAll() {
  if (receiving_) return;
  std::vector<PostInfo> receivable;
  for (const PostInfo& p : postList) {
    if (PostInfo::CanReceive(p.itemType)) receivable.push_back(p);
  }
  if (receivable.empty()) {
    if (!postList.empty()) Confirm(CommonString::Notice, RefusedText);
    return;
  }
  receiving_ = true;
  retry_ = [this] { ReceiveAll(); };
  ReceiveNext(std::move(receivable), {}, false);
}

void PostManager::ReceiveNext(std::vector<PostInfo> rest, std::vector<PostGrant> got, bool failed) {
  backend::BackendClient* client = Client();
  if (rest.empty() || failed || client == nullptr) {
    Finish(std::move(got), failed || client == nullptr);
    return;
  }
  const PostInfo next = rest.front();
  rest.erase(rest.begin());
  client->ReceiveMailAsync(next.Indate, [this, alive = Alive(), next, rest = std::move(rest),
                                         got = std::move(got)](const backend::BackendResult& r) mutable {
    if (!alive()) return;
    if (r.IsSuccess()) {
      // The service's answer is what it marked received; the listed values only name the mail.
      PostGrant grant{next.Indate,
                      static_cast<Item_Type>(r.GetJson()["itemType"].AsInt(static_cast<int>(next.itemType))),
                      r.GetJson()["itemCount"].AsInt(next.itemCount)};
      Pending().Add({grant});
      got.push_back(grant);
    } else if (r.GetStatus() != 404 && r.GetStatus() != 409) {
      // Gone or already received: nothing to hand over. Anything else stops the run and asks.
      engine::Log::Warning("Mail {} not received: {}", next.Indate, r.GetMessage());
      ReceiveNext({}, std::move(got), true);
      return;
    }
    ReceiveNext(std::move(rest), std::move(got), false);
  });
}

void PostManager::Finish(std::vector<PostGrant> got, bool failed) {
  receiving_ = false;
  if (!got.empty()) {
    SoundManager::Play(engine(), GoldUseSound);
    Grant(std::move(got));
    Confirm(CommonString::Notice, ReceivedText);
  }
  if (failed)
    AskRetry(ReceiveFailTitle, ReceiveFailText, [this, alive = Alive(), retry = retry_] {
      if (alive() && retry) retry();
    });
  RefreshPost(true);
}

void PostManager::Grant(std::vector<PostGrant> grants, std::function<void()> written) {
  if (grants.empty() || !DatabaseManager::IsInstance()) return;
  Pending().Add(grants);
  for (const PostGrant& g : grants) {
    if (appliedThisRun_.insert(g.inDate).second) {
      DatabaseManager::Instance().AddLocalValue(g.itemType, static_cast<double>(g.itemCount));
    }
  }
  Write(grants, std::move(written));
}

void PostManager::Write(const std::vector<PostGrant>& grants, std::function<void()> written) {
  DatabaseManager& db = DatabaseManager::Instance();
  std::vector<std::string> goods, ids;
  bool memory = false, costume = false;
  for (const PostGrant& g : grants) {
    ids.push_back(g.inDate);
    if (g.itemType == Item_Type::Memory) memory = true;
    if (g.itemType == Item_Type::costume1) costume = true;
    if (g.itemType == Item_Type::Gold || g.itemType == Item_Type::BlueStone || g.itemType == Item_Type::MagicStone ||
        g.itemType == Item_Type::Ticket) {
      const std::string column = GoodsTable::GetGoodsKey(g.itemType);
      if (std::find(goods.begin(), goods.end(), column) == goods.end()) goods.push_back(column);
    }
  }
  // Each column once with its current value: one write however many mails were received.
  std::vector<DatabaseManager::TransactionOp> ops;
  if (!goods.empty()) ops.push_back(db.goodsTable.Operation(goods));
  if (memory) ops.push_back(db.statusTable.Operation(std::vector<std::string>{StatusTable::Memory}));
  if (costume) {
    if (auto op = db.GetItemTypeTransactionValue(Item_Type::costume1)) ops.push_back(std::move(*op));
  }
  if (ops.empty()) {
    Pending().Remove(ids);
    if (written) written();
    return;
  }
  // With the goods, in the same transaction: which mails this write pays.
  db.postReceiptTable.Record(ids);
  ops.push_back(db.postReceiptTable.Operation({PostReceiptTable::paidPosts}));
  // Not the shared write's retry: its second attempt reports to no one, and a grant must leave
  // the pending list only once its write is known to have landed. A failure stays pending and is
  // written again at the next refresh.
  for (const std::string& id : ids) inFlight_.insert(id);
  db.client().QueueTransaction(
      ops, [this, alive = Alive(), ids, written = std::move(written)](const backend::BackendResult& r) {
        if (!alive()) return;
        for (const std::string& id : ids) inFlight_.erase(id);
        if (!r.IsSuccess()) {
          engine::Log::Error("Mail grant write failed, kept pending: {}", r.GetMessage());
          return;
        }
        Pending().Remove(ids);
        if (written) written();
      });
}

void PostManager::WriteLeftovers() {
  std::vector<PostGrant> left;
  for (const PostGrant& g : Pending().Load()) {
    if (appliedThisRun_.contains(g.inDate) && !inFlight_.contains(g.inDate)) left.push_back(g);
  }
  // Absolute values: writing one again after a lost answer changes nothing.
  if (!left.empty()) Write(left, {});
}

std::function<bool()> PostManager::Alive() const {
  return [weak = std::weak_ptr<const bool>(alive_)] { return !weak.expired(); };
}

}  // namespace mageborn
