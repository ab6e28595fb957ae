/*
 * Shows one in-app product as a list row and starts its purchase. A cell gets its product row
 * through Initialize, called from outside or by Start for a cell marked as an inspector item.
 * Initialize fills the fixed texts once, then subscribes to what can change: the buy count in the
 * player's record and the store's readiness, which brings the price. A click checks the buy limit
 * and the reward data before it hands the product id to IAPManager; the cell itself never changes
 * the count.
 */
#include "game/screens/store/UiIapItemCell.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/IAPServerTable.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupManager.h"
#include "game/framework/Utils.h"
#include "game/screens/growth/UiGrowthScreen.h"
#include "game/screens/store/IAPManager.h"

namespace mageborn {

namespace {

void Alarm(std::string_view text) { PopupManager::Instance().ShowAlarmMessage(text); }

// Sheet values are plain ints, so they are checked before being used as a BuyType. DayOfFive is
// the upper bound: a kind added after it counts as unknown until the bound moves.
bool KnownBuyType(int type) { return type >= 0 && type <= static_cast<int>(BuyType::DayOfFive); }

}  // namespace

// An int that matches no case falls out of the switch and is shown with its number, so -1 gives
// "미등록 -1".
std::string UiIapItemCell::LimitPrefix(int buyType) {
  switch (static_cast<BuyType>(buyType)) {
    case BuyType::NoLimit:
      return "구매제한 없음";
    case BuyType::DayOfOne:
      return "일 1회 구매가능";
    case BuyType::WeekOfTwo:
      return "주 2회 구매가능";
    case BuyType::MonthOfOne:
      return "월 1회 구매가능";
    case BuyType::AllTimeOne:
      return "1회만 구매가능";
    case BuyType::MonthOfFive:
      return "월 5회 구매가능";
    case BuyType::WeekOfFive:
      return "주 5회 구매가능";
    case BuyType::DayOfFive:
      return "일 5회 구매가능";
  }
  return "미등록 " + std::to_string(buyType);
}

// The "(count/limit)" line is added only for a known type that has a limit. NoLimit and unknown
// types show the prefix alone, whatever the count.
std::string UiIapItemCell::BuyCountText(int buyType, int count) {
  std::string text = LimitPrefix(buyType);
  if (KnownBuyType(buyType) && static_cast<BuyType>(buyType) != BuyType::NoLimit) {
    text += "\n(" + std::to_string(count) + "/" +
            std::to_string(IAPServerTable::MaxBuyCount(static_cast<BuyType>(buyType))) + ")";
  }
  return text;
}

void UiIapItemCell::Start() {
  // A cell that was initialized before Start is left alone, or it would subscribe a second time.
  if (!isInspectorItem || initialized_ || !TableManager::IsInstance()) return;
  for (const auto& row : TableManager::Instance().InAppPurchase().dataArray) {
    if (row.productid == productId) {
      Initialize(row);
      return;
    }
  }
  PopupManager::Instance().ShowConfirmPopup(CommonString::Notice, "등록되지 않은 productId " + productId, {}, true);
}

void UiIapItemCell::Initialize(const InAppPurchaseData& row) {
  // Only a pointer is kept, so the row must outlive the cell's use of it. It is set before
  // SetTexts, which reads it without a null test.
  productData = &row;
  productId = row.productid;
  initialized_ = true;
  SetTexts();
  if (DatabaseManager::IsInstance()) {
    // Without a record for this product there is nothing to follow, and the count text stays as it
    // was built.
    if (IAPServerData* record = DatabaseManager::Instance().iapServerTable.Find(row.productid)) {
      Own(record->buyCount.Subscribe([this](const int& count) {
        if (buyCountText != nullptr && productData != nullptr)
          buyCountText->text = BuyCountText(productData->buytype, count);
      }));
    }
  }
  // Null: the store exists only where a payment service was set up.
  if (IAPManager* iap = IAPManager::InstanceOrNull()) {
    Own(iap->storeReady.Subscribe([this](const bool&) { SetPrice(); }));
  } else {
    // With no store there is no readiness to wait for; this call puts the placeholder in the price
    // text.
    SetPrice();
  }
  if (buyButton != nullptr) Own(buyButton->onClick.Subscribe([this] { OnClickBuyButton(); }));
}

void UiIapItemCell::SetTexts() {
  const InAppPurchaseData& row = *productData;
  if (titleText != nullptr) {
    titleText->text = row.title;
    // Null: without the shared looks (boards built for a test) the plain colours stay and no icon shows.
    if (CommonUiContainer* ui = CommonUiContainer::InstanceOrNull();
        ui != nullptr && row.grade >= 0 && static_cast<size_t>(row.grade) < ui->itemGradeColor.size()) {
      // Reached only for a grade inside the colour list; with any other grade the title keeps its
      // colour.
      titleText->color = ui->itemGradeColor[static_cast<size_t>(row.grade)];
    }
  }
  if (descriptionText != nullptr) descriptionText->text = row.description;
  std::string detail;
  // Types and values are paired by index and the longer list's tail is left out: three types with
  // two values give two lines.
  for (size_t i = 0; i < row.rewardtypes.size() && i < row.rewardvalues.size(); ++i) {
    const std::string amount = Utils::ConvertBigFloat(static_cast<float>(row.rewardvalues[i])) + "개";
    if (i > 0) detail += "\n";
    detail += CommonString::GetItemName(static_cast<Item_Type>(row.rewardtypes[i])) + " " + amount;
  }
  if (itemDetailText != nullptr) itemDetailText->text = detail;
  if (packageIcon != nullptr) {
    // The package art is not drawn yet: the first reward with an icon stands in for it.
    packageIcon->sprite.clear();
    // Null: without the shared looks (boards built for a test) the plain colours stay and no icon shows.
    if (CommonUiContainer* ui = CommonUiContainer::InstanceOrNull()) {
      // Goes through the rewards in sheet order and stops at the first that has a picture; if none
      // has, the sprite stays cleared.
      for (int type : row.rewardtypes) {
        if (auto icon = PackageIcon(*ui, type)) {
          packageIcon->sprite = *icon;
          break;
        }
      }
    }
  }
}

// The goods icon of a reward, else the costume's or pet's own picture, so a costume or pet
// package never shows a bare frame.
std::optional<std::string> UiIapItemCell::PackageIcon(const CommonUiContainer& ui, int type) {
  const auto kind = static_cast<Item_Type>(type);
  if (auto icon = ui.GetItemIcon(kind)) return icon;
  // The thumbnail index is the distance from costume0, so costume0 + 3 asks for number 3.
  if (Utils::IsCostumeItem(kind)) return ui.GetCostumeThumbnail(type - static_cast<int>(Item_Type::costume0));
  const int pet = type - static_cast<int>(Item_Type::pet0);
  // Kinds below pet0 would give a negative index, which the cast turns into a huge number, so the
  // size test refuses it too. With three pets in the list, pet0 + 2 gives "images/icon/pet/pet_2"
  // and pet0 + 3 gives nothing.
  if (Utils::IsPetItem(kind) && static_cast<std::size_t>(pet) < ui.petCostumeList.size())
    return "images/icon/pet/pet_" + std::to_string(pet);
  return std::nullopt;
}

void UiIapItemCell::SetPrice() {
  if (priceText == nullptr) return;
  // Null: the store exists only where a payment service was set up.
  IAPManager* iap = IAPManager::InstanceOrNull();
  // An empty price stands for both no store and no price from it; either way the placeholder is
  // shown.
  const std::string price = iap != nullptr ? iap->LocalizedPrice(productId) : std::string();
  priceText->text = price.empty() ? PricePlaceholder : price;
}

void UiIapItemCell::OnClickBuyButton() {
  if (productData == nullptr || !DatabaseManager::IsInstance()) return;
  const int buyType = productData->buytype;
  // Starts at the largest int so that an unknown buy type, which only raises a notice below, is
  // not stopped by the count test.
  int limit = std::numeric_limits<int>::max();
  if (KnownBuyType(buyType)) {
    limit = IAPServerTable::MaxBuyCount(static_cast<BuyType>(buyType));
  } else {
    PopupManager::Instance().ShowConfirmPopup(CommonString::Notice, "미등록된 타입 " + std::to_string(buyType), {},
                                              true);
  }
  const IAPServerData* record = DatabaseManager::Instance().iapServerTable.Find(productId);
  // A product without a record counts as never bought.
  const int count = record != nullptr ? record->buyCount.Value() : 0;
  if (count >= limit) {
    Alarm(NoMoreText);
    return;
  }
  // Checked before the store is called, so no payment starts for a product whose rewards are
  // missing or do not pair up. Equal sizes with values present mean the types are present too.
  if (productData->rewardvalues.empty() || productData->rewardtypes.size() != productData->rewardvalues.size()) {
    Alarm(RewardDataError);
    return;
  }
  // Null: the store exists only where a payment service was set up.
  if (IAPManager* iap = IAPManager::InstanceOrNull()) {
    iap->BuyProduct(productId);
  } else {
    Alarm(IAPManager::NotInitialized);
  }
}

UiIapItemCell& UiIapItemCell::Build(engine::Transform& parent) {
  using engine::UiStyle;
  // Columns across the 1120 width: icon to 114, title and rewards from 132 to 572, description and
  // count from 590 to 840, and the button's 230 ending 14 from the right edge. Widening one means
  // moving its neighbours.
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiIapItemCell", {1120, 132});
  engine::Image& icon = UiGrowthScreen::IconFrame(root.transform(), 104, 10);

  engine::Text& title = UiStyle::Label(root.transform(), "Title", "", 26, engine::TextAlignH::Left, true);
  UiStyle::RectOf(title.gameObject()).Place({0, 1}, {132, -10}, {440, 38});
  engine::Text& detail = UiStyle::Label(root.transform(), "Detail", "", 18, engine::TextAlignH::Left);
  UiStyle::RectOf(detail.gameObject()).Place({0, 0}, {132, 10}, {440, 76});
  detail.alignV = engine::TextAlignV::Top;
  // The reward text has one line per reward in a fixed height of 76, so it may shrink, down to
  // size 14.
  detail.bestFit = true;
  detail.bestFitMin = 14;
  engine::Text& about = UiStyle::Label(root.transform(), "Description", "", 18, engine::TextAlignH::Left);
  UiStyle::RectOf(about.gameObject()).Place({0, 0.5f}, {590, 18}, {250, 60});
  about.wrap = true;
  about.bestFit = true;
  about.bestFitMin = 13;
  about.color = engine::Color::Rgba8(200, 196, 220);
  engine::Text& count = UiStyle::Label(root.transform(), "BuyCount", "", 18, engine::TextAlignH::Left);
  UiStyle::RectOf(count.gameObject()).Place({0, 0.5f}, {590, -34}, {250, 48});

  engine::Button& buy =
      UiStyle::TextButton(root.transform(), "BuyButton", PricePlaceholder, {230, 92}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(buy.gameObject()).Place({1, 0.5f}, {-14, 0}, {230, 92});
  // The price is the button's own label, so SetPrice replaces the placeholder the button was built
  // with. The result is dereferenced at once: the button must have a Text child.
  engine::Text& price = *buy.gameObject().GetComponentInChildren<engine::Text>(true);
  price.fontSize = 26;
  // The cell comes back without a product; its texts stay blank until Initialize is given a row.
  auto& cell = root.AddComponent<UiIapItemCell>(Parts{icon, title, detail, about, count, buy, price});
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
