/*
 * Sells a fixed bundle of one goods item for blue stones from a list row. Build lays out the row
 * and stores what is sold; Initialize then fills in the texts and follows the held amount. A
 * purchase changes both amounts locally at once and schedules a delayed save of the two columns.
 * The held label is written only by the subscription, so buying does not touch it directly.
 */
#include "game/screens/equipment/UiConsumableItemView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/PopupManager.h"
#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

using engine::UiStyle;

void UiConsumableItemView::Initialize() {
  // An item without a display name is shown by its goods id.
  nameText->text = displayName.empty() ? goodsId : displayName;
  if (priceText != nullptr) priceText->text = std::to_string(price) + "개";
  amountText->text = std::to_string(amount) + "개";
  GoodsTable& goods = DatabaseManager::Instance().goodsTable;
  // Has is asked before the lookup, so goods missing from the table leave the held label empty.
  if (auto* held = goods.Has(goodsId) ? goods.GetTableData(goodsId) : nullptr) {
    // The cast drops fractions: 12.7 held is shown as 12.
    Own(held->Subscribe(
        [this](float n) { ownedText->text = "보유 " + std::to_string(static_cast<long long>(n)) + "개"; }));
  }
}

void UiConsumableItemView::OnClickBuyButton() {
  DatabaseManager& db = DatabaseManager::Instance();
  GoodsTable& goods = db.goodsTable;
  auto alarm = [](const std::string& text) { PopupManager::Instance().ShowAlarmMessage(text); };
  // Both refusals come before the first change, so a refused press leaves amounts and pending
  // saves as they were. Price is tested first, so too few stones is reported even for goods the
  // table does not have.
  if (goods.Value(GoodsTable::BlueStone) < static_cast<float>(price)) {
    alarm("재화가 부족합니다 " + goodsId);
    return;
  }
  if (!goods.Has(goodsId)) {
    alarm("등록되지 않은 아이템 " + goodsId);
    return;
  }
  // These are the names of the two columns a purchase changes. Both have to be listed, or the save
  // would carry the item without its payment or the other way round.
  syncDatList = {GoodsTable::BlueStone, goodsId};
  // Buying 10 for 50 stones while holding 3 and 200 leaves 13 and 150.
  goods.SetLocal(goodsId, goods.Value(goodsId) + static_cast<float>(amount));
  goods.SetLocal(GoodsTable::BlueStone, goods.Value(GoodsTable::BlueStone) - static_cast<float>(price));
  // Flushed with the other delayed saves on pause, map change and quit.
  GoodsTable* table = &goods;
  auto alive = db.client().AliveProbe();
  // The list is copied into the task, so the save does not need this view to exist any more. It
  // carries column names and no amounts. alive() is asked first because the table pointer is only
  // good while its owner lives.
  DelayedServerSync::Instance().Schedule(SyncKey(), syncWaitTime, [table, alive, columns = syncDatList] {
    if (alive()) table->SyncAllData(columns);
  });
}

UiConsumableItemView& UiConsumableItemView::Build(engine::Transform& parent, std::string goodsId, std::string name,
                                                  int price, int amount, std::string iconPath, std::string effect) {
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiConsumableItemView", {1140, 110});
  engine::Image& picture = UiGrowthScreen::IconFrame(root.transform(), 92, 8);
  picture.sprite = std::move(iconPath);
  engine::Text& title = UiStyle::Label(root.transform(), "Name", "", 25, engine::TextAlignH::Left, true);
  UiStyle::RectOf(title.gameObject()).Place({0, 1}, {118, -14}, {360, 36});
  title.color = UiStyle::kGold;
  engine::Text& what = UiStyle::Label(root.transform(), "Effect", effect, 20, engine::TextAlignH::Left, true);
  UiStyle::RectOf(what.gameObject()).Place({0, 0}, {118, 16}, {360, 30});
  engine::Text& owned = UiStyle::Label(root.transform(), "Owned", "", 21, engine::TextAlignH::Left, true);
  UiStyle::RectOf(owned.gameObject()).Place({0, 0.5f}, {500, 0}, {200, 34});
  engine::Text& bundle = UiStyle::Label(root.transform(), "Amount", "", 24, engine::TextAlignH::Right, true);
  UiStyle::RectOf(bundle.gameObject()).Place({1, 0.5f}, {-230, 0}, {140, 34});
  engine::Button& buy = UiStyle::TextButton(root.transform(), "BuyButton", "", {200, 86}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(buy.gameObject()).Place({1, 0.5f}, {-12, 0}, {200, 86});
  auto* priceText = buy.gameObject().GetComponentInChildren<engine::Text>(true);
  // Leaves room for the stone icon, which takes up 16 to 52 of the button.
  if (priceText != nullptr) UiStyle::RectOf(priceText->gameObject()).Stretch(56, 0, 10, 0);
  engine::GameObject& stone = UiStyle::Node(buy.transform(), "StoneIcon");
  UiStyle::RectOf(stone).Place({0, 0.5f}, {16, 0}, {36, 36});
  auto& stoneImage = stone.AddComponent<engine::Image>();
  stoneImage.sprite = "images/icon/goods/blue_stone";
  // Lets a press on the icon reach the button below it.
  stoneImage.raycastTarget = false;
  // The id and the name are moved into the view, so neither parameter may be read after this line.
  // The name, price and amount labels are still empty here and wait for Initialize.
  auto& cell = root.AddComponent<UiConsumableItemView>(std::move(goodsId), std::move(name), price, amount,
                                                       Widgets{title, priceText, bundle, owned, picture});
  cell.Own(buy.onClick.Subscribe([&cell] { cell.OnClickBuyButton(); }));
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
