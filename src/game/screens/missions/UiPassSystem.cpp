/*
 * Shows the steps of one pass group and sells that group's product. A group button does not redraw
 * the page itself: it stores the chosen group with the player's data, and the subscription to that
 * value loads the group's rows, takes over its shop id, refills the cells and updates the buy
 * button. A finished purchase comes back through the store's event and refreshes the same view.
 * The shown group and the shop id are the state these paths share, so the id has to be current
 * before the buy button is worked out.
 */
#include "game/screens/missions/UiPassSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"
#include "game/screens/missions/UiPassCell.h"
#include "game/screens/store/IAPManager.h"

namespace mageborn {

namespace {

using engine::UiStyle;

void Confirm(const std::string& text) {
  PopupManager::Instance().ShowConfirmPopup(UiPassSystem::Notice, text, {}, true);
}

}  // namespace

void UiPassSystem::OnEnable() {
  // The title text belongs to the board and is handed to the other page as well, so it is written
  // again whenever this page is shown.
  if (passTitle) passTitle->text = Title;
}

void UiPassSystem::Subscribe() {
  if (DatabaseManager::IsInstance()) {
    if (auto* selected = DatabaseManager::Instance().userInfoTable.GetTableData(UserInfoTable::passSelectedIdx)) {
      Own(selected->Subscribe([this](float g) { WhenSelectedIdxChanged(static_cast<int>(g)); }));
    }
  }
  // Null: the store exists only where a payment service was set up.
  if (IAPManager* iap = IAPManager::InstanceOrNull()) {
    Own(iap->WhenBuyComplete.Subscribe([this](const std::string& id) { WhenBuyComplete(id); }));
    // Ownership can become known after the page was drawn, so the button is worked out again. The
    // cells need no redraw for it, as they ask the store at the moment of a click.
    Own(iap->WhenOwnedKnown.Subscribe([this] { SetPassButton(); }));
  }
}

void UiPassSystem::WhenSelectedIdxChanged(int group) {
  if (!TableManager::IsInstance()) return;
  const std::vector<LevelPassData> rows = TableManager::Instance().GetLevelPassDataByGroup(group);
  // For a group without rows the player gets a notice, and the previous steps, shop id and
  // highlight stay in place.
  if (rows.empty()) {
    Confirm("미등록 된그룹 " + std::to_string(group));
    return;
  }
  // The buy button sells the product of the group's first row, while a cell checks the id in its
  // own row. The rows of a group therefore need to carry the same id.
  passShopId = rows.front().shopid;
  UpdatePassView(group);
  SetPassButton();
}

void UiPassSystem::UpdatePassView(int groupId) {
  if (cellParent == nullptr || !TableManager::IsInstance()) return;
  const std::vector<LevelPassData> rows = TableManager::Instance().GetLevelPassDataByGroup(groupId);
  while (uiPassCellContainer.size() < rows.size()) uiPassCellContainer.push_back(&UiPassCell::Build(*cellParent));
  // Cells are reused between groups. Going from 10 rows to 6 refills cells 0 to 5 and hides 6 to
  // 9; going back to 10 shows them again without building new ones.
  for (size_t i = 0; i < uiPassCellContainer.size(); ++i) {
    UiPassCell& cell = *uiPassCellContainer[i];
    cell.gameObject().SetActive(i < rows.size());
    if (i < rows.size()) cell.Initialize(PassInfo::From(rows[i]));
  }
  if (cellList != nullptr) {
    // Movement left over from a drag is stopped first, or it would carry the list away from the
    // top set on the next line.
    cellList->StopMovement();
    cellList->SetVerticalNormalizedPosition(1);
  }
  // Must be set before the buttons are lit, since LightGroupButtons compares against it.
  shownGroup_ = groupId;
  LightGroupButtons();
}

void UiPassSystem::SetPassButton() {
  // Null: the store exists only where a payment service was set up.
  const IAPManager* iap = IAPManager::InstanceOrNull();
  const bool owned = iap != nullptr && iap->HasProduct(passShopId);
  // Without a store the product counts as not owned and the button stays usable, so that a press
  // can explain that buying is not possible.
  if (passBuyButton) passBuyButton->interactable = !owned;
  if (passBuyButtonText) passBuyButtonText->text = owned ? OwnedText : BuyText;
}

void UiPassSystem::OnClickPassBuyButton() {
  // Null: the store exists only where a payment service was set up.
  IAPManager* iap = IAPManager::InstanceOrNull();
  // Asked again at the click, so a purchase does not start for an owned product even if the button
  // still looked usable.
  if (iap != nullptr && iap->HasProduct(passShopId)) {
    Confirm(AlreadyOwned);
    return;
  }
  if (iap != nullptr) {
    iap->BuyProduct(passShopId);
  } else {
    PopupManager::Instance().ShowAlarmMessage(IAPManager::NotInitialized);
  }
}

// Changes nothing on the page directly. The stored value is the one Subscribe listens to, and
// WhenSelectedIdxChanged does the drawing.
void UiPassSystem::RefreshPassView(int groupId) {
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sounds = SoundManager::InstanceOrNull()) sounds->PlayButtonSound();
  if (!DatabaseManager::IsInstance()) return;
  // Kept with the player, so the pass opens on the same group next time.
  DatabaseManager::Instance().userInfoTable.UpData(UserInfoTable::passSelectedIdx, static_cast<float>(groupId), false);
}

void UiPassSystem::WhenBuyComplete(const std::string& productId) {
  // The store's event carries a product id and is not tied to this page, so purchases of other
  // products are passed over.
  if (productId != passShopId) return;
  UpdatePassView(shownGroup_);
  SetPassButton();
  Confirm(BuySuccess);
}

void UiPassSystem::LightGroupButtons() {
  for (auto& [group, button] : groupButtons) {
    if (auto* image = button->gameObject().GetComponent<engine::Image>())
      image->color = group == shownGroup_ ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 1};
  }
}

UiPassSystem::UiPassSystem(Parts parts)
    : passTitle(&parts.passTitle),
      cellParent(&parts.cellList.content->gameObject().transform()),
      cellList(&parts.cellList),
      passBuyButton(&parts.passBuyButton),
      passBuyButtonText(&parts.passBuyButtonText),
      groupButtons(std::move(parts.groupButtons)) {}

UiPassSystem& UiPassSystem::Build(engine::Transform& page, engine::Text& title, engine::Vec2 size) {
  constexpr float kSide = 220;
  // One button per group of the sheet, labelled with the levels it spans.
  std::map<int, std::pair<int, int>> spans;
  if (TableManager::IsInstance()) {
    for (const LevelPassData& row : TableManager::Instance().LevelPass().dataArray) {
      // The first row of a group opens its span and later rows widen it: levels 10, 5 and 20 give
      // 10~10, then 5~10, then 5~20. The map also puts the buttons in order of group id, whatever
      // the order of the sheet.
      auto [it, fresh] = spans.try_emplace(row.group, row.unlocklevel, row.unlocklevel);
      it->second.first = std::min(it->second.first, row.unlocklevel);
      it->second.second = std::max(it->second.second, row.unlocklevel);
    }
  }
  std::vector<std::pair<int, engine::Button*>> groupButtons;
  float y = 0;
  for (const auto& [group, span] : spans) {
    const std::string label = "Lv " + std::to_string(span.first) + "~" + std::to_string(span.second);
    engine::Button& button =
        UiStyle::TextButton(page, "Group_" + std::to_string(group), label, {kSide, 72}, UiStyle::ButtonColor::Blue);
    UiStyle::RectOf(button.gameObject()).Place({0, 1}, {0, y}, {kSide, 72});
    if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true)) text->fontSize = 22;
    ButtonSoundPlayer::OwnSound(button);  // the group's refresh sounds
    groupButtons.emplace_back(group, &button);
    // The button's 72 plus a gap of 12, so the tops lie at 0, -84, -168 and so on.
    y -= 84;
  }
  engine::Button& buy = UiStyle::TextButton(page, "PassBuyButton", BuyText, {kSide, 96}, UiStyle::ButtonColor::Yellow);
  UiStyle::RectOf(buy.gameObject()).Place({0, 0}, {0, 0}, {kSide, 96});
  engine::Text& buyText = *buy.gameObject().GetComponentInChildren<engine::Text>(true);
  buyText.fontSize = 26;

  // The list takes the width left beside the button column and a gap of 20: a page 1000 wide
  // leaves 760.
  const engine::Vec2 listSize{size.x - kSide - 20, size.y};
  engine::ScrollRect& list = UiStyle::ScrollList(page, "PassList", listSize, 8);
  UiStyle::RectOf(list.gameObject()).Place({1, 1}, {0, 0}, listSize);
  auto& pass = page.gameObject().AddComponent<UiPassSystem>(Parts{title, std::move(groupButtons), buy, buyText, list});
  // The local vector was moved into the component, so the loop reads the component's own. The id
  // is copied into a plain variable because a structured binding cannot be captured by a lambda in
  // C++17.
  for (const auto& [group, button] : pass.groupButtons) {
    const int g = group;
    pass.Own(button->onClick.Subscribe([&pass, g] { pass.RefreshPassView(g); }));
  }
  pass.Own(buy.onClick.Subscribe([&pass] { pass.OnClickPassBuyButton(); }));
  ButtonSoundPlayer::AttachAll(pass.transform());
  return pass;
}

}  // namespace mageborn
