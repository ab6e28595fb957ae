#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/reactive/Observable.h"
#include "engine/reactive/Signal.h"
#include "game/framework/SingletonComponent.h"
#include "game/screens/store/PendingPurchases.h"
#include "platform/PurchaseStore.h"

namespace mageborn::engine {
class GameObject;
}
namespace mageborn::backend {
class BackendResult;
}

namespace mageborn {

struct InAppPurchaseData;

// The purchases of the whole run. The store takes the payment and signs a receipt; the receipt
// is kept as pending at once and sent to the server, which checks it and writes the goods, the
// purchase count and its record in one transaction. Only the server's answer adds the goods to
// the local tables, and only then is the receipt let go, so a lost answer is asked again (the
// server tells it was delivered, with what) and never pays twice. Receipts still pending at the
// end of a run are delivered at the next start.
class IAPManager : public SingletonComponent<IAPManager> {
 public:
  static constexpr const char* removead = "removead";
  static constexpr const char* NotInitialized = "상품 초기화 안됨";
  static constexpr const char* NotPurchasable = "구매 불가 상품";
  static constexpr const char* Title = "알림";
  static constexpr const char* ThanksText = "구매 감사합니다!\n아이템이 성공적으로 지급됐습니다.";
  static constexpr const char* LimitText = "더이상 구매 불가";
  static constexpr const char* GoldUseSound = "GoldUse";
  static constexpr const char* LogType = "IAP";

  // `store` is the payment service; none where the platform has no purchases.
  explicit IAPManager(platform::PurchaseStore* store) : store(store) {}

  platform::PurchaseStore* const store;

  // Puts the manager on the surviving managers' object; delivery waits for StartDelivery.
  static IAPManager& Install(engine::GameObject& managers, platform::PurchaseStore* store);
  // Whether the player owns the remove-ads product: bought in this run's store, or on the
  // account's record (the answer also before the store exists or after it is gone).
  static bool RemoveAdOwned();

  // Once the player's tables are loaded: readies the store, learns what the player owns from the
  // server and delivers what is pending. Later calls do nothing.
  void StartDelivery();

  void BuyProduct(const std::string& productId);
  // Reads again from the server what the player owns (passes, ad removal), as a new device
  // does at its first start; the store stand-in keeps no purchases of its own to restore.
  void RestorePurchases();
  void BuyProductID(const std::string& productId) { BuyProduct(productId); }
  bool HasProduct(const std::string& productId) const { return PurchasedProductsDic.count(productId) != 0; }
  bool IsInitialized() const { return store != nullptr && store->IsReady(); }
  // The store's price of a product; empty until the store is ready.
  std::string LocalizedPrice(const std::string& productId) const;
  void SendLog(const std::string& prefix, const std::string& productId);

  // Product ids of purchases the server delivered (and the local tables took).
  engine::Signal<const std::string&> WhenBuyComplete;
  // The server's record of what the player owns has been read.
  engine::Signal<> WhenOwnedKnown;
  engine::Observable<bool> storeReady{false};
  // Deliveries per product id: the server's record at start, plus this run's.
  std::map<std::string, int> PurchasedProductsDic;

 protected:
  void OnDestroy() override;

 private:
  void Deliver(const PendingPurchase& pending);
  void Answered(const PendingPurchase& pending, const backend::BackendResult& result);
  // Adds what the server delivered to the local tables. `again`: the server had delivered it
  // before; a later run's tables, loaded since, already hold every item not overwritten since.
  void Take(const PendingPurchase& pending, const std::string& answerJson, bool again);
  void DeliverPending();
  // The server's record of what the player owns; `done` gets whether it could be read.
  void ReadOwned(std::function<void(bool)> done);
  PendingPurchases Pending();
  std::function<bool()> Alive() const;

  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  bool started_ = false;
  std::string run_;                 // this run's id, kept with each receipt it sends first
  std::set<std::string> inFlight_;  // transaction ids sent and not yet answered
};

}  // namespace mageborn
