/*
 * Sells tickets from one shop row, for BlueStone up to a daily limit or once for a watched ad.
 * Build makes the widgets and connects the clicks, and Start binds the labels to the player's
 * tables. Both ways of getting a ticket change the local tables first and then write them to the
 * database: purchases through a delayed, keyed transaction, the ad's ticket through one sent
 * directly.
 */
#include "game/screens/store/UiTicketBuyShop.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/GameBalance.h"
#include "game/framework/AdManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupManager.h"
#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace {
// Expects a PopupManager to exist; there is no instance check as there is for the database.
void Alarm(const std::string& text) { PopupManager::Instance().ShowAlarmMessage(text); }
}  // namespace

void UiTicketBuyShop::Start() {
  if (widgets.priceText != nullptr) widgets.priceText->text = std::to_string(GameBalance::ticketPrice);
  if (!DatabaseManager::IsInstance()) return;
  UserInfoTable& info = DatabaseManager::Instance().userInfoTable;
  if (auto* count = info.GetTableData(UserInfoTable::dailyTicketBuyCount); count && widgets.remainBuyCount) {
    // The label starts empty and is written nowhere else, so a change of the count reaches the
    // screen through this subscription. With 2 bought and a limit of 5 it ends in (2/5).
    Own(count->Subscribe([this](float value) {
      widgets.remainBuyCount->text = "오늘 구매(" + std::to_string(static_cast<int>(value)) + "/" +
                                     std::to_string(GameBalance::dailyTickBuyCountMax) + ")";
    }));
  }
  if (auto* received = info.GetTableData(UserInfoTable::receivedTicketReward); received && widgets.adText) {
    Own(received->Subscribe([this](float value) { widgets.adText->text = value != 0 ? "내일 다시!" : "무료 획득!"; }));
  }
}

void UiTicketBuyShop::OnClickBuyButton() {
  if (!DatabaseManager::IsInstance()) return;
  DatabaseManager& db = DatabaseManager::Instance();
  const int bought = static_cast<int>(db.userInfoTable.Value(UserInfoTable::dailyTicketBuyCount));
  if (bought >= GameBalance::dailyTickBuyCountMax) {
    Alarm(SoldOutText);
    return;
  }
  // Both refusals come before any change, so a refused purchase leaves the tables as they were. A
  // balance equal to the price is enough and ends at 0.
  if (static_cast<int>(db.goodsTable.Value(GoodsTable::BlueStone)) < GameBalance::ticketPrice) {
    Alarm(CommonString::GetItemName(Item_Type::BlueStone) + "이 부족합니다.");
    return;
  }
  // Ticket, payment and count change together in memory, so the next tap is checked against the
  // new balance and count even while the write is still waiting.
  db.goodsTable.AddLocalData(GoodsTable::Ticket, 1);
  db.goodsTable.AddLocalData(GoodsTable::BlueStone, -static_cast<float>(GameBalance::ticketPrice));
  db.userInfoTable.SetLocal(UserInfoTable::dailyTicketBuyCount, static_cast<float>(bought + 1));
  // Built when it is sent, so quick purchases write their final values once.
  db.ScheduleTransaction(SyncKey, SyncDelay, [&db] {
    return std::vector<DatabaseManager::TransactionOp>{
        db.goodsTable.Operation(std::vector<std::string>{GoodsTable::BlueStone, GoodsTable::Ticket}),
        db.userInfoTable.Operation(std::vector<std::string>{UserInfoTable::dailyTicketBuyCount})};
  });
}

void UiTicketBuyShop::OnClickAdButton() {
  if (!DatabaseManager::IsInstance()) return;
  if (DatabaseManager::Instance().userInfoTable.Value(UserInfoTable::receivedTicketReward) == 1.0f) {
    Alarm(AdUsedText);
    return;
  }
  // A static function is passed, with no pointer to this row, so the reward can still be paid if
  // the row is destroyed while the ad plays.
  AdManager::Instance().ShowRewardedReward(&UiTicketBuyShop::GrantFreeTicket);
}

void UiTicketBuyShop::GrantFreeTicket() {
  // The run may have ended while the ad played.
  if (!DatabaseManager::IsInstance()) return;
  DatabaseManager* db = &DatabaseManager::Instance();
  // Asked again when it pays: a second ad started before the first paid gets nothing.
  if (db->userInfoTable.Value(UserInfoTable::receivedTicketReward) == 1.0f) return;
  db->goodsTable.AddLocalData(GoodsTable::Ticket, 1);
  db->userInfoTable.SetLocal(UserInfoTable::receivedTicketReward, 1.0f);
  // The ticket and the flag travel in one transaction, so the ticket is not sent apart from the
  // mark that it was taken.
  db->SendTransaction({db->goodsTable.Operation(std::vector<std::string>{GoodsTable::Ticket}),
                       db->userInfoTable.Operation(std::vector<std::string>{UserInfoTable::receivedTicketReward})},
                      true, {}, {});
}

UiTicketBuyShop& UiTicketBuyShop::Build(engine::Transform& parent) {
  using engine::UiStyle;
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiTicketBuyShop", {1120, 132});
  // The picture stays without a sprite when there is no CommonUiContainer.
  engine::Image& icon = UiGrowthScreen::IconFrame(root.transform(), 104, 10);
  // Null: boards built for a test have no shared looks; the frame stays plain.
  if (CommonUiContainer* ui = CommonUiContainer::InstanceOrNull()) icon.sprite = ui->ticket;

  engine::Text& title = UiStyle::Label(root.transform(), "Title", CommonString::GetItemName(Item_Type::Ticket), 26,
                                       engine::TextAlignH::Left, true);
  UiStyle::RectOf(title.gameObject()).Place({0, 1}, {132, -10}, {440, 38});
  // The limit in the text comes from the same balance value that OnClickBuyButton checks.
  engine::Text& about = UiStyle::Label(root.transform(), "Description",
                                       CommonString::GetItemName(Item_Type::BlueStone) + "으로 하루 " +
                                           std::to_string(GameBalance::dailyTickBuyCountMax) + "번, 광고로 하루 한 번",
                                       18, engine::TextAlignH::Left);
  UiStyle::RectOf(about.gameObject()).Place({0, 0}, {132, 10}, {440, 76});
  about.alignV = engine::TextAlignV::Top;
  engine::Text& count = UiStyle::Label(root.transform(), "RemainBuyCount", "", 18, engine::TextAlignH::Left);
  UiStyle::RectOf(count.gameObject()).Place({0, 0.5f}, {590, 0}, {200, 48});

  engine::Button& ad = UiStyle::TextButton(root.transform(), "AdButton", "", {170, 92}, UiStyle::ButtonColor::Purple);
  UiStyle::RectOf(ad.gameObject()).Place({1, 0.5f}, {-258, 0}, {170, 92});
  engine::Button& buy = UiStyle::TextButton(root.transform(), "BuyButton", "", {230, 92}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(buy.gameObject()).Place({1, 0.5f}, {-14, 0}, {230, 92});

  // The buttons are made with empty labels, which are looked up here among their children. Start
  // fills them and skips a label that was not found.
  Widgets parts{&count, buy.gameObject().GetComponentInChildren<engine::Text>(true),
                ad.gameObject().GetComponentInChildren<engine::Text>(true), &buy, &ad};
  auto& shop = root.AddComponent<UiTicketBuyShop>(parts);
  // The handlers capture the shop by reference, so the shop itself owns the subscriptions.
  shop.Own(buy.onClick.Subscribe([&shop] { shop.OnClickBuyButton(); }));
  shop.Own(ad.onClick.Subscribe([&shop] { shop.OnClickAdButton(); }));
  ButtonSoundPlayer::AttachAll(root.transform());
  return shop;
}

}  // namespace mageborn
