/*
 * Carries a purchase from payment to the player's tables. A receipt from the store is written to
 * the pending list first, then sent through the database client's queue, and the answer decides
 * whether it is taken, refused for good or kept for a later try. StartDelivery sets this going
 * once the tables are loaded and also resends receipts left from earlier runs. Ownership is
 * gathered from the server's record and from deliveries of this run. Callbacks check a lifetime
 * token before they touch the manager.
 */
#include "game/screens/store/IAPManager.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/PurchaseCatalog.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

namespace {

using nlohmann::json;

// Without the tables the answer is false, so a purchase is then treated as an ordinary product.
bool IsLevelPass(const std::string& productId) {
  return TableManager::IsInstance() &&
         PurchaseCatalog::IsLevelPassProduct(TableManager::Instance().LevelPass(), productId);
}

// Answers after which sending the receipt again can never deliver it.
bool Final(const backend::BackendResult& r) {
  // Codes not listed here, such as those of a lost connection, leave the receipt pending.
  // AlreadyDelivered is absent because Answered deals with it before asking here.
  const std::string& code = r.GetErrorCode();
  return code == "InvalidReceipt" || code == "ReceiptAccountMismatch" || code == "UnknownProduct" ||
         code == "ReceiptUsed" || code == "PurchaseLimitReached";
}

}  // namespace

IAPManager& IAPManager::Install(engine::GameObject& managers, platform::PurchaseStore* store) {
  IAPManager& manager = managers.AddComponent<IAPManager>(store);
  unsigned char bytes[8];
  randombytes_buf(bytes, sizeof bytes);
  // Two hex digits per byte, high half first: 0x3f adds "3f". The 8 random bytes give an id of 16
  // characters, which later tells receipts of this run from those of earlier ones.
  for (unsigned char b : bytes) manager.run_ += "0123456789abcdef"[b >> 4], manager.run_ += "0123456789abcdef"[b & 15];
  return manager;
}

bool IAPManager::RemoveAdOwned() {
  // Null: the ad manager is made before the store and outlives it.
  if (IAPManager* iap = IAPManager::InstanceOrNull(); iap != nullptr && iap->HasProduct(removead)) return true;
  // Falls back on the loaded player record, which answers even while the store's manager is
  // missing or has not read the server's list yet.
  return DatabaseManager::IsInstance() && DatabaseManager::Instance().userInfoTable.HasRemoveAd();
}

std::function<bool()> IAPManager::Alive() const {
  // The closure holds only a weak pointer, so a request still under way does not keep the token
  // alive. Callbacks must call it before using this or a member.
  return [weak = std::weak_ptr<const bool>(alive_)] { return !weak.expired(); };
}

void IAPManager::OnDestroy() {
  // From here on the check handed out by Alive gives false, and answers that come in late return
  // without touching the manager.
  alive_.reset();
  SingletonComponent::OnDestroy();
}

// Makes a new object over the engine's preferences at each call, so what is pending is held there
// and not in this manager. That is how it outlasts a run.
PendingPurchases IAPManager::Pending() { return PendingPurchases(engine().preferences()); }

void IAPManager::StartDelivery() {
  // The flag is set only when the database is there, so a call made too early does no harm and can
  // be repeated.
  if (started_ || !DatabaseManager::IsInstance()) return;
  started_ = true;
  ReadOwned({});
  // Comes before the store is looked at: receipts from earlier runs are already paid and need only
  // the server, so they go out even where there is no store.
  DeliverPending();
  if (store == nullptr || !TableManager::IsInstance()) return;
  std::vector<platform::StoreProduct> products;
  const auto& passes = TableManager::Instance().LevelPass();
  for (const auto& row : TableManager::Instance().InAppPurchase().dataArray) {
    // A product the server could not deliver is never put on sale.
    if (!PurchaseCatalog::Product(row, PurchaseCatalog::IsLevelPassProduct(passes, row.productid))) {
      engine::Log::Error("Product {} has rewards that cannot be delivered; not sold", row.productid);
      continue;
    }
    // Only these products are known to the store. One skipped above is not found by BuyProduct and
    // is reported as not purchasable.
    products.push_back({row.productid, row.title, row.price, row.issubscribeitem});
  }
  store->Initialize(std::move(products), [this, alive = Alive()](bool ready, const std::string& reason,
                                                                 std::vector<platform::StoreReceipt> later) {
    if (!alive()) return;
    if (!ready) {
      engine::Log::Error("Purchase store failed to start: {}", reason);
      return;
    }
    // Receipts the store hands over at its start are treated like a fresh purchase: kept first,
    // then sent. If one is already on its way from DeliverPending, Deliver drops the second send.
    for (const auto& receipt : later) {
      Pending().Add(receipt, run_);
      Deliver({receipt, run_});
    }
    // Set last, so whoever waits for the store sees it ready only after those receipts have been
    // kept and passed to Deliver.
    storeReady.Set(true);
  });
}

void IAPManager::ReadOwned(std::function<void(bool)> done) {
  DatabaseManager::Instance().client().Raw().CallAsync(
      backend::requests::MyPurchases(),
      [this, alive = Alive(), done = std::move(done)](const backend::BackendResult& r) {
        if (!alive()) return;
        // The parser is told not to throw, so a malformed answer becomes a value that is not an
        // object. It then takes the same way out as a failed request, leaving the known purchases
        // untouched and WhenOwnedKnown silent.
        const json doc = r.IsSuccess() ? json::parse(r.GetReturnValue(), nullptr, false) : json();
        if (!doc.is_object() || !doc.contains("products") || !doc["products"].is_object()) {
          engine::Log::Warning("Owned products could not be read: {}", r.GetMessage());
          if (done) done(false);
          return;
        }
        for (const auto& [id, count] : doc["products"].items()) {
          // The larger count wins because the answer may be older than a delivery made meanwhile.
          // If this run has raised a product to 2 and the answer still says 1, it stays 2.
          if (count.is_number_integer())
            PurchasedProductsDic[id] = std::max(PurchasedProductsDic[id], count.get<int>());
        }
        // Listeners are told before the caller's done runs, and both find the merged counts.
        WhenOwnedKnown.Emit();
        if (done) done(true);
      });
}

void IAPManager::RestorePurchases() {
  if (!DatabaseManager::IsInstance()) {
    engine::Log::Info("Restore purchases failed.");
    return;
  }
  ReadOwned([](bool ok) {
    if (ok) {
      engine::Log::Info("Restore purchases succeeded.");
    } else {
      engine::Log::Info("Restore purchases failed.");
    }
  });
}

std::string IAPManager::LocalizedPrice(const std::string& productId) const {
  // This also guards the store pointer, which is null on platforms without purchases. An unknown
  // product gives an empty text too.
  if (!IsInitialized()) return {};
  const platform::StoreProduct* p = store->FindProduct(productId);
  return p == nullptr ? std::string() : p->localizedPrice;
}

// Returns as soon as the store has the request. The outcome arrives in the callback, and a
// successful purchase is announced later still, from Take.
void IAPManager::BuyProduct(const std::string& productId) {
  if (!IsInitialized() || !DatabaseManager::IsInstance()) {
    PopupManager::Instance().ShowAlarmMessage(NotInitialized);
    return;
  }
  if (store->FindProduct(productId) == nullptr) {
    PopupManager::Instance().ShowAlarmMessage(NotPurchasable);
    return;
  }
  // The store's sheet covers the screen; a second press cannot come from the player.
  if (store->IsPaying()) return;
  // The account is handed to the store with the purchase, so the payment is made for the player
  // signed in at this moment.
  const std::string account = DatabaseManager::Instance().client().Raw().AccountInDate();
  store->Purchase(productId, account,
                  [this, alive = Alive(), productId](platform::PurchaseOutcome outcome,
                                                     const platform::StoreReceipt& receipt, const std::string& reason) {
                    if (!alive()) return;
                    switch (outcome) {
                      case platform::PurchaseOutcome::Purchased:
                        // Kept before it is sent: from here on the payment cannot be lost.
                        Pending().Add(receipt, run_);
                        Deliver({receipt, run_});
                        return;
                      case platform::PurchaseOutcome::Pending:
                        // No receipt is kept and nothing is delivered here, as the payment is not
                        // complete.
                        engine::Log::Info("Purchase of {} is pending with the store", productId);
                        return;
                      case platform::PurchaseOutcome::Cancelled:
                      case platform::PurchaseOutcome::Failed:
                        engine::Log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", productId,
                                          reason);
                        return;
                    }
                  });
}

void IAPManager::DeliverPending() {
  // Each entry keeps the run id it was stored with and is not given the current one. Take relies
  // on that to see that the receipt was first sent by an earlier run.
  for (const auto& pending : Pending().Load()) Deliver(pending);
}

void IAPManager::Deliver(const PendingPurchase& pending) {
  const platform::StoreReceipt& receipt = pending.receipt;
  // insert tells whether the id was new. A receipt still waiting for its answer is not sent twice,
  // which would have its goods added to the local tables twice.
  if (!DatabaseManager::IsInstance() || !inFlight_.insert(receipt.transactionId).second) return;
  // Through the send queue: writes queued before it land first, and the follow-up write after it.
  DatabaseManager::Instance().client().Raw().Enqueue(
      backend::requests::DeliverPurchase(receipt.payload, receipt.signature),
      DatabaseManager::Instance().client().Guard([this, alive = Alive(), pending](const backend::BackendResult& r) {
        if (!alive()) return;
        // Freed whatever the answer was, so a receipt that stays pending can be sent again.
        inFlight_.erase(pending.receipt.transactionId);
        Answered(pending, r);
      }));
}

// Sorts the answer into three ways: success or an earlier delivery goes to Take, a final refusal
// drops the receipt, and the rest leaves it pending. The order matters, since AlreadyDelivered is
// an error code and still has goods to hand over.
void IAPManager::Answered(const PendingPurchase& pending, const backend::BackendResult& r) {
  const platform::StoreReceipt& receipt = pending.receipt;
  if (r.IsSuccess()) {
    Take(pending, r.GetReturnValue(), false);
    return;
  }
  if (r.GetErrorCode() == "AlreadyDelivered") {
    const json doc = json::parse(r.GetReturnValue(), nullptr, false);
    // The goods can be taken only if the answer lists them. Without a list it falls through to the
    // end and the receipt stays pending.
    if (doc.is_object() && doc.contains("items")) {
      engine::Log::Info("Purchase {} was delivered before; taking what it gave", receipt.transactionId);
      Take(pending, r.GetReturnValue(), true);
      return;
    }
  }
  if (Final(r)) {
    engine::Log::Error("Purchase {} of {} refused: {} {}", receipt.transactionId, receipt.productId, r.GetErrorCode(),
                       r.GetMessage());
    // Sending it again would bring the same refusal at each start, so the receipt is let go. Only
    // the purchase limit is also shown to the player.
    Pending().Remove(receipt.transactionId);
    SendLog("상품 구매 실패", receipt.productId);
    if (r.GetErrorCode() == "PurchaseLimitReached") {
      PopupManager::Instance().ShowConfirmPopup(Title, LimitText, {}, true);
    }
    return;
  }
  // The answer was lost or the server could not deliver now: the receipt stays for a later try.
  engine::Log::Warning("Purchase {} of {} not delivered yet: {} {}", receipt.transactionId, receipt.productId,
                       r.GetErrorCode(), r.GetMessage());
}

// Two cases add the full delivery: a first answer, and a repeated one for a receipt this run
// stored. Say run A sends a receipt and the answer is lost. If A asks again, its tables still lack
// the goods and take them. If run B asks after a restart, its tables were loaded later, so it adds
// only items marked as overwritten.
void IAPManager::Take(const PendingPurchase& pending, const std::string& answerJson, bool again) {
  const platform::StoreReceipt& receipt = pending.receipt;
  DatabaseManager& db = DatabaseManager::Instance();
  // Sent first by this run: its tables were loaded before the delivery and lack all of it.
  const bool lacksAll = !again || pending.run == run_;
  const json doc = json::parse(answerJson, nullptr, false);
  std::vector<std::string> goods, costumes, pets;
  bool memory = false;
  if (doc.is_object() && doc.contains("items") && doc["items"].is_array()) {
    for (const auto& item : doc["items"]) {
      // A malformed item is logged and skipped, so the readable ones beside it still reach the
      // player.
      if (!item.is_object() || !item.contains("itemType") || !item["itemType"].is_number_integer() ||
          !item.contains("amount") || !item["amount"].is_number()) {
        engine::Log::Error("Purchase {}: unreadable item {}", receipt.transactionId, item.dump());
        continue;
      }
      const int type = item["itemType"].get<int>();
      // For a later run, an item without the "overwritten" mark counts as overwritten and is
      // added.
      const double amount = item["amount"].get<double>();
      // Loaded after the delivery and not overwritten since: the tables hold it already.
      if (!lacksAll && !item.value("overwritten", true)) continue;
      const auto kind = static_cast<Item_Type>(type);
      // Relies on the order of Item_Type: the kinds from Gold to Ticket must stay together, as
      // must the costumes and the pets below. Memory is split off because it is written with the
      // status table and not with the goods.
      if (type >= static_cast<int>(Item_Type::Gold) && type <= static_cast<int>(Item_Type::Ticket)) {
        db.AddLocalValue(kind, amount);
        if (kind == Item_Type::Memory) {
          memory = true;
        } else {
          goods.push_back(GoodsTable::GetGoodsKey(kind));
        }
      } else if (type >= static_cast<int>(Item_Type::costume0) && type <= static_cast<int>(Item_Type::costume3)) {
        const std::string name = DatabaseManager::ItemTypeName(kind);
        // Ownership is set and not counted, so taking the same costume twice changes nothing; the
        // amount is not used.
        if (CostumeServerData* c = db.costumeServerTable.Find(name)) c->hasCostume.Set(true);
        costumes.push_back(name);
      } else if (type >= static_cast<int>(Item_Type::pet0) && type <= static_cast<int>(Item_Type::pet3)) {
        const std::string name = DatabaseManager::ItemTypeName(kind);
        // Set to 1 rather than raised, for the same reason as the costumes.
        if (PetServerData* p = db.petTable.Find(name)) p->hasItem.Set(1);
        pets.push_back(name);
      }
    }
  }
  const std::string& productId = receipt.productId;
  // A later run loaded the count the delivery raised (or a reset since, which stands).
  IAPServerData* record = lacksAll ? db.iapServerTable.Find(productId) : nullptr;
  // Raised by one for the purchase, matching what the server wrote. The same record decides below
  // whether the count is written again.
  if (record != nullptr) record->buyCount.Set(record->buyCount.Value() + 1);
  // The server has these values already; writing them again puts right any older write of
  // these columns that was still queued while the delivery was on its way.
  std::vector<DatabaseManager::TransactionOp> ops;
  // One operation per table that was touched, sent together as a single transaction. A later run
  // that had nothing to add sends none.
  if (!goods.empty()) ops.push_back(db.goodsTable.Operation(goods));
  if (memory) ops.push_back(db.statusTable.Operation(std::vector<std::string>{StatusTable::Memory}));
  if (!costumes.empty()) ops.push_back(db.costumeServerTable.Operation(costumes));
  if (!pets.empty()) ops.push_back(db.petTable.Operation(pets));
  if (record != nullptr) ops.push_back(db.iapServerTable.Operation(std::vector<std::string>{productId}));
  if (!ops.empty()) db.SendTransaction(std::move(ops), true, {}, {});

  // Only after the local tables have changed and their write was handed on. If the program ends
  // before this point, the receipt is sent again at the next start and comes back as already
  // delivered.
  Pending().Remove(receipt.transactionId);
  // Makes HasProduct true at once, without reading the server's list again.
  ++PurchasedProductsDic[productId];
  SendLog("상품 구매 성공", productId);
  // A pass is announced by its own screen.
  if (!IsLevelPass(productId)) {
    // Null: silent where no sound manager was made (scenes built for a test or a tool).
    if (SoundManager* sounds = SoundManager::InstanceOrNull()) sounds->PlaySound(GoldUseSound);
    PopupManager::Instance().ShowConfirmPopup(Title, ThanksText, {}, true);
    SendLog("상품 구매후 수령 성공", productId);
  }
  // Comes last, so listeners find the tables, the owned products and the pending list up to date.
  WhenBuyComplete.Emit(productId);
}

void IAPManager::SendLog(const std::string& prefix, const std::string& productId) {
  if (!DatabaseManager::IsInstance()) return;
  // The prefix becomes the key of a one-entry object, as in {"prefix":"shopId : removead"}. The
  // answer is ignored, so a log that fails does not affect the purchase.
  DatabaseManager::Instance().client().Raw().InsertLogAsync(LogType, json{{prefix, "shopId : " + productId}}.dump(),
                                                            [](const backend::BackendResult&) {});
}

}  // namespace mageborn
