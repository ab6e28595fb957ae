#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/PurchaseStore.h"
#include "platform/StoreKeys.h"

namespace mageborn::engine {
class Engine;
class Text;
}  // namespace mageborn::engine

namespace mageborn::platform {

class PaymentDialog;

// The desktop stand-in for the phone's store: it sells the products it is given at their won
// prices, asks with a payment dialog of our own (product, price, pay or cancel, and a setting
// that makes the payment fail or stay pending), and signs a receipt for every payment with its
// own key. A pending payment goes through at the next start. Everything runs on game time.
class DesktopStore : public PurchaseStore {
 public:
  enum class PaymentSetting { Succeed, Fail, Pending };
  static constexpr float DefaultReadySeconds = 0.5f;
  static constexpr const char* PendingFile = "pending.json";

  // `folder` holds the key pair and the pending payments.
  DesktopStore(engine::Engine& engine, std::filesystem::path folder);
  ~DesktopStore() override;

  // How long the store takes to answer Initialize, in game seconds.
  float readySeconds = DefaultReadySeconds;
  PaymentSetting paymentSetting = PaymentSetting::Succeed;
  // Milliseconds since the epoch; tests set their own.
  std::function<long long()> clock;

  void Initialize(std::vector<StoreProduct> products,
                  std::function<void(bool, const std::string&, std::vector<StoreReceipt>)> done) override;
  bool IsReady() const override { return ready_; }
  const StoreProduct* FindProduct(const std::string& id) const override;
  void Purchase(const std::string& productId, const std::string& account,
                std::function<void(PurchaseOutcome, const StoreReceipt&, const std::string&)> done) override;
  bool IsPaying() const override { return dialog_ != nullptr; }

  // A receipt as this store signs it.
  StoreReceipt IssueReceipt(const std::string& productId, const std::string& account);
  static std::string SettingText(PaymentSetting setting);

 private:
  friend class PaymentDialog;
  void Answer(PurchaseOutcome outcome);
  std::vector<std::pair<std::string, std::string>> LoadPending() const;  // product, account
  void SavePending(const std::vector<std::pair<std::string, std::string>>& pending) const;

  engine::Engine& engine_;
  std::filesystem::path folder_;
  std::optional<StoreKeys> keys_;
  std::map<std::string, StoreProduct> products_;
  bool ready_ = false;
  PaymentDialog* dialog_ = nullptr;
  std::string payingProduct_, payingAccount_;
  std::function<void(PurchaseOutcome, const StoreReceipt&, const std::string&)> done_;
};

// The payment dialog, and the clock that answers Initialize.
class PaymentDialog : public engine::Component {
 public:
  static constexpr const char* PayText = "결제";
  static constexpr const char* CancelText = "취소";

  DesktopStore* owner = nullptr;
  engine::Text* settingLabel = nullptr;

  void Pay();
  void Cancel();
  void CycleSetting();

 protected:
  void OnDestroy() override;

 private:
  void End(PurchaseOutcome outcome);
};

class StoreStartup : public engine::Component {
 public:
  float remaining = 0;
  std::function<void()> then;

 protected:
  void Update() override;
};

}  // namespace mageborn::platform
