/*
 * Sells products through a payment dialog and issues signed receipts, keeping unfinished payments
 * in a file between runs. Initialize loads the keys and the product list, then leaves a timer
 * object whose callback marks the store ready and turns the saved pending payments into receipts.
 * Purchase works only after that: it opens the dialog, whose buttons lead through End to Answer,
 * where the chosen payment setting decides the outcome. One payment runs at a time, with its
 * product, account and callback held in members until Answer or the dialog's removal.
 */
#include "platform/DesktopStore.h"

#include <sodium.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"

namespace mageborn::platform {

namespace {
// Above the game's popups, like the store's own sheet over an app.
constexpr int kPaymentCanvasOrder = 1100;

// Puts a comma before each digit that has a multiple of three digits from itself to the end. For
// 1200, i = 1 leaves 4 - 1 = 3 digits, so the result is "1,200원"; 500 gets no comma.
std::string WonText(long long won) {
  std::string digits = std::to_string(won), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out + "원";
}

// 16 random bytes become 32 hex digits, 33 characters with the leading T. The buffer has one place
// more than the digits because sodium_bin2hex also writes a closing zero.
std::string RandomId() {
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return std::string("T") + hex;
}
}  // namespace

DesktopStore::DesktopStore(engine::Engine& engine, std::filesystem::path folder)
    : engine_(engine), folder_(std::move(folder)) {
  clock = [] {
    using namespace std::chrono;
    return static_cast<long long>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  };
}

// A dialog still open keeps a pointer to this store; clearing it stops a later button press or
// OnDestroy from reaching back into a destroyed object.
DesktopStore::~DesktopStore() {
  if (dialog_ != nullptr) dialog_->owner = nullptr;
}

std::string DesktopStore::SettingText(PaymentSetting setting) {
  switch (setting) {
    case PaymentSetting::Succeed:
      return "결제 설정: 정상";
    case PaymentSetting::Fail:
      return "결제 설정: 실패";
    case PaymentSetting::Pending:
      return "결제 설정: 보류";
  }
  return {};
}

void DesktopStore::Initialize(std::vector<StoreProduct> products,
                              std::function<void(bool, const std::string&, std::vector<StoreReceipt>)> done) {
  std::string error;
  // The keys are loaded once and kept, so a second Initialize signs with the same pair. After a
  // failure keys_ stays empty and the next call tries again. The failure is reported inside this
  // call, while success comes only after the startup delay.
  if (!keys_) keys_ = StoreKeys::LoadOrCreate(folder_, error);
  if (!keys_) {
    engine::Log::Error("Store: {}", error);
    if (done) done(false, error, {});
    return;
  }
  products_.clear();
  for (auto& p : products) {
    // The price text must be set before the product is moved into the map. If two products share
    // an id, the later one replaces the earlier.
    p.localizedPrice = WonText(p.priceWon);
    products_[p.id] = std::move(p);
  }
  auto& startup = engine_.scenes().persistentScene().CreateGameObject("StoreStartup").AddComponent<StoreStartup>();
  startup.remaining = readySeconds;
  startup.then = [this, done = std::move(done)] {
    ready_ = true;
    // Payments left pending at the last run have gone through meanwhile.
    std::vector<StoreReceipt> later;
    // Each saved entry yields one receipt with a new transaction id and the present time as its
    // purchase time. The file is then removed, before the callback runs, so that the next start
    // does not issue the same payments again.
    for (const auto& [product, account] : LoadPending()) later.push_back(IssueReceipt(product, account));
    SavePending({});
    if (done) done(true, {}, std::move(later));
  };
}

// The pointer leads into products_ and holds only until the next Initialize clears the map.
const StoreProduct* DesktopStore::FindProduct(const std::string& id) const {
  auto it = products_.find(id);
  return it == products_.end() ? nullptr : &it->second;
}

StoreReceipt DesktopStore::IssueReceipt(const std::string& productId, const std::string& account) {
  StoreReceipt r;
  r.productId = productId;
  r.transactionId = RandomId();
  // The signature covers exactly the bytes dump() returns here. Whoever checks it must use this
  // string unchanged, because parsing and writing the JSON again may alter spacing or key order.
  r.payload = nlohmann::json{
      {"productId", productId},
      {"transactionId", r.transactionId},
      {"account", account},
      {"purchaseTime",
       clock()}}.dump();
  // Before Initialize has loaded the keys there is nothing to sign with, and the receipt carries
  // an empty signature.
  r.signature = keys_ ? keys_->Sign(r.payload) : std::string();
  return r;
}

void DesktopStore::Purchase(const std::string& productId, const std::string& account,
                            std::function<void(PurchaseOutcome, const StoreReceipt&, const std::string&)> done) {
  const StoreProduct* product = FindProduct(productId);
  // A refusal is answered at once and leaves a payment already in progress untouched. When several
  // reasons apply, the first of not ready, unknown product and busy is the one reported.
  if (!ready_ || product == nullptr || dialog_ != nullptr) {
    if (done)
      done(PurchaseOutcome::Failed, {}, !ready_ ? "not ready" : product == nullptr ? "unknown product" : "busy");
    return;
  }
  using engine::UiStyle;
  // Copied into members because the dialog answers after this call has returned, when the caller's
  // strings may be gone.
  payingProduct_ = productId;
  payingAccount_ = account;
  done_ = std::move(done);
  engine::GameObject& root = engine_.scenes().persistentScene().CreateGameObject("PaymentDialog");
  root.AddComponent<engine::Canvas>().sortOrder = kPaymentCanvasOrder;
  auto& dialog = root.AddComponent<PaymentDialog>();
  dialog.owner = this;
  dialog_ = &dialog;

  engine::GameObject& shade = UiStyle::Node(root.transform(), "PaymentShade");
  UiStyle::RectOf(shade).Stretch();
  shade.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.6f};
  engine::Image& panel = UiStyle::Panel(shade.transform(), "PaymentPanel", {620, 400});
  UiStyle::RectOf(panel.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {620, 400});
  engine::Transform& p = panel.transform();
  UiStyle::TitleBand(p, "결제");
  engine::Text& name = UiStyle::Label(p, "PaymentProduct", product->title, 30, engine::TextAlignH::Center, true);
  UiStyle::RectOf(name.gameObject()).Place({0.5f, 1}, {0, -110}, {560, 50});
  engine::Text& price =
      UiStyle::Label(p, "PaymentPrice", product->localizedPrice, 36, engine::TextAlignH::Center, true);
  UiStyle::RectOf(price.gameObject()).Place({0.5f, 1}, {0, -166}, {560, 54});
  price.color = UiStyle::kGold;
  engine::Button& setting =
      UiStyle::TextButton(p, "PaymentSetting", SettingText(paymentSetting), {300, 56}, UiStyle::ButtonColor::Grey);
  UiStyle::RectOf(setting.gameObject()).Place({0.5f, 1}, {0, -236}, {300, 56});
  dialog.settingLabel = setting.gameObject().GetComponentInChildren<engine::Text>(true);
  if (dialog.settingLabel != nullptr) dialog.settingLabel->fontSize = 22;
  engine::Button& pay = UiStyle::TextButton(p, "PaymentPay", PaymentDialog::PayText, {220, 76});
  UiStyle::RectOf(pay.gameObject()).Place({0.5f, 0}, {-125, 28}, {220, 76});
  engine::Button& cancel =
      UiStyle::TextButton(p, "PaymentCancel", PaymentDialog::CancelText, {220, 76}, UiStyle::ButtonColor::Grey);
  UiStyle::RectOf(cancel.gameObject()).Place({0.5f, 0}, {125, 28}, {220, 76});
  dialog.Own(pay.onClick.Subscribe([&dialog] { dialog.Pay(); }));
  dialog.Own(cancel.onClick.Subscribe([&dialog] { dialog.Cancel(); }));
  dialog.Own(setting.onClick.Subscribe([&dialog] { dialog.CycleSetting(); }));
}

// The dialog passes only Purchased or Cancelled. Purchased means that the player pressed pay, and
// paymentSetting then makes it final: Succeed issues a receipt, Fail turns it into Failed, and
// Pending stores it for the next start. In the other cases the receipt stays empty.
void DesktopStore::Answer(PurchaseOutcome outcome) {
  // Cleared ahead of the callback so that it may start another purchase. The callback runs last
  // for the same reason: a new Purchase overwrites payingProduct_ and payingAccount_, which are
  // read below.
  dialog_ = nullptr;
  auto done = std::move(done_);
  done_ = nullptr;
  StoreReceipt receipt;
  std::string reason;
  if (outcome == PurchaseOutcome::Purchased) {
    if (paymentSetting == PaymentSetting::Fail) {
      outcome = PurchaseOutcome::Failed;
      reason = "payment declined";
    } else if (paymentSetting == PaymentSetting::Pending) {
      outcome = PurchaseOutcome::Pending;
      // The whole list is read, extended and written back, which keeps earlier pending payments.
      // The same product bought twice is listed twice and later gives two receipts.
      auto pending = LoadPending();
      pending.emplace_back(payingProduct_, payingAccount_);
      SavePending(pending);
    } else {
      receipt = IssueReceipt(payingProduct_, payingAccount_);
    }
  } else if (outcome == PurchaseOutcome::Cancelled) {
    reason = "cancelled by the player";
  }
  if (done) done(outcome, receipt, reason);
}

std::vector<std::pair<std::string, std::string>> DesktopStore::LoadPending() const {
  std::vector<std::pair<std::string, std::string>> out;
  std::ifstream in(folder_ / PendingFile);
  if (!in) return out;
  // With exceptions off, broken JSON gives a discarded value, which is not an array, so a damaged
  // file counts as having no pending payments.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_array()) return out;
  for (const auto& e : doc) {
    // Entries that are not objects, or whose product or account is missing or empty, are skipped
    // and the rest are kept.
    if (e.is_object() && e.value("productId", "").size() > 0 && e.value("account", "").size() > 0) {
      out.emplace_back(e["productId"].get<std::string>(), e["account"].get<std::string>());
    }
  }
  return out;
}

void DesktopStore::SavePending(const std::vector<std::pair<std::string, std::string>>& pending) const {
  std::error_code ec;
  // An empty list is stored as no file at all, which LoadPending reads back as empty. The error
  // code keeps a failed removal from throwing.
  if (pending.empty()) {
    std::filesystem::remove(folder_ / PendingFile, ec);
    return;
  }
  nlohmann::json doc = nlohmann::json::array();
  for (const auto& [product, account] : pending) doc.push_back({{"productId", product}, {"account", account}});
  std::ofstream(folder_ / PendingFile) << doc.dump();
}

void PaymentDialog::Pay() { End(PurchaseOutcome::Purchased); }
void PaymentDialog::Cancel() { End(PurchaseOutcome::Cancelled); }

// Steps from Succeed to Fail to Pending and round again. The value lives in the store, so the next
// dialog opens with it, and Answer reads it when the player pays, so the last choice counts.
void PaymentDialog::CycleSetting() {
  if (owner == nullptr) return;
  using S = DesktopStore::PaymentSetting;
  owner->paymentSetting = owner->paymentSetting == S::Succeed ? S::Fail
                          : owner->paymentSetting == S::Fail  ? S::Pending
                                                              : S::Succeed;
  if (settingLabel != nullptr) settingLabel->text = DesktopStore::SettingText(owner->paymentSetting);
}

void PaymentDialog::End(PurchaseOutcome outcome) {
  DesktopStore* o = owner;
  // Cleared before Destroy so that OnDestroy does not take this for a removal from outside and
  // drop the callback that Answer still has to run.
  owner = nullptr;
  scene().Destroy(gameObject());
  if (o != nullptr) o->Answer(outcome);
}

void PaymentDialog::OnDestroy() {
  // Taken down from outside (the app closing): the payment never happened.
  if (DesktopStore* o = owner) {
    owner = nullptr;
    o->dialog_ = nullptr;
    o->done_ = nullptr;
  }
}

void StoreStartup::Update() {
  remaining -= engine().time().unscaledDeltaTime();
  if (remaining > 0) return;
  // Moved into a local first, so the callback no longer depends on this component, which is given
  // up for destruction before it runs, and cannot run a second time.
  auto next = std::move(then);
  then = nullptr;
  scene().Destroy(gameObject());
  if (next) next();
}

}  // namespace mageborn::platform
