/*
 * Builds one costume row and keeps it in step with the costume worn. Build makes the nodes first,
 * then the component that holds pointers to them, and last ties the button to OnClickCostume.
 * Initialize then gives the cell its costume; until that call a press does nothing, because
 * costumeData is still null. The costume is kept by address, so the row passed in must outlive the
 * cell.
 */
#include "game/screens/equipment/UiCostumeCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/CostumeData.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

using engine::UiStyle;

void UiCostumeCell::Initialize(const CostumeData& costume) {
  costumeData = &costume;
  picture->sprite = "images/icon/costume/costume_" + std::to_string(costume.id);
  nameText->text = costume.name;
  // The cell may be given another costume later. The picture and name change each time, but the
  // worn slot is subscribed to once, or each call would add one more listener.
  if (subscribed_) return;
  subscribed_ = true;
  if (auto* worn = DatabaseManager::Instance().equipmentTable.GetTableData(EquipmentTable::Costume)) {
    Own(worn->Subscribe([this](int id) {
      // Reads costumeData when the worn id arrives, so the one subscription serves whichever
      // costume the cell holds by then.
      if (costumeData != nullptr) selectedObject->SetActive(id == costumeData->id);
    }));
  }
}

void UiCostumeCell::OnClickCostume() {
  if (onClick && costumeData != nullptr) onClick(*costumeData);
}

UiCostumeCell& UiCostumeCell::Build(engine::Transform& parent, std::function<void(const CostumeData&)> onClick) {
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiCostumeCell", {356, 112});
  auto& press = root.AddComponent<engine::Button>();
  if (auto* back = root.GetComponent<engine::Image>()) back->raycastTarget = true;
  engine::GameObject& frame = UiStyle::Node(root.transform(), "SelectFrame");
  UiStyle::RectOf(frame).Stretch(-3, -3, -3, -3);
  auto& frameImage = frame.AddComponent<engine::Image>();
  frameImage.color = engine::Color{0.96f, 0.78f, 0.38f, 0.28f};
  frameImage.cornerRadius = 14;
  // The frame lies over the row and must not take the presses meant for the button.
  frameImage.raycastTarget = false;
  engine::Image& picture = UiGrowthScreen::IconFrame(root.transform(), 96, 4);
  engine::Text& name = UiStyle::Label(root.transform(), "Name", "", 22, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {118, -14}, {228, 34});
  engine::Text& worn = UiStyle::Label(root.transform(), "Equipped", "장착중", 20, engine::TextAlignH::Left, true);
  UiStyle::RectOf(worn.gameObject()).Place({0, 0}, {118, 14}, {160, 30});
  worn.color = UiStyle::kGold;
  frame.SetActive(false);
  auto& cell = root.AddComponent<UiCostumeCell>(Parts{picture, name, frame, worn.gameObject()}, std::move(onClick));
  cell.Own(press.onClick.Subscribe([&cell] { cell.OnClickCostume(); }));
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
