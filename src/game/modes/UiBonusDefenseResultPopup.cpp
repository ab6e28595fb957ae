#include "game/modes/UiBonusDefenseResultPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/SoundManager.h"
#include "game/modes/GameManager.h"
#include "game/screens/rewards/UiRewardList.h"

namespace mageborn {

namespace {
using engine::UiStyle;
constexpr engine::Vec2 kSize{560, 420};
}  // namespace

void UiBonusDefenseResultPopup::Initialize(int defeatEnemiesNum, std::int64_t gems) {
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlaySound("BonusEnd");
  if (rootObject != nullptr) rootObject->SetActive(true);
  transform().SetAsLastSibling();
  if (description != nullptr) description->text = std::to_string(defeatEnemiesNum) + DoneFormat;
  if (rewardParent != nullptr) rewardParent->Show({RewardData{Item_Type::BlueStone, gems}});
}

void UiBonusDefenseResultPopup::OnClickReturnButton() {
  if (GameManager* gm = GameManager::InstanceOrNull()) gm->LoadNormalField();
}

UiBonusDefenseResultPopup& UiBonusDefenseResultPopup::Build(engine::Transform& parent) {
  engine::GameObject& root = UiStyle::Node(parent, "UiBonusDefenseResultPopup");
  UiStyle::RectOf(root).Stretch();
  root.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.55f};
  auto& popup = root.AddComponent<UiBonusDefenseResultPopup>();
  popup.rootObject = &root;
  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", kSize);
  engine::Transform& panel = frame.transform();
  UiStyle::TitleBand(panel, Title);
  engine::Text& text = UiStyle::Label(panel, "Description", "", 30, engine::TextAlignH::Center, true);
  text.color = UiStyle::kGold;
  UiStyle::RectOf(text.gameObject()).Place({0.5f, 1}, {0, -92}, {kSize.x - 60, 48});
  popup.description = &text;
  UiRewardList& rewards = UiRewardList::Build(panel, {kSize.x - 60, 140});
  UiStyle::RectOf(rewards.gameObject()).Place({0.5f, 1}, {0, -150}, {kSize.x - 60, 140});
  popup.rewardParent = &rewards;
  engine::Button& back = UiStyle::TextButton(panel, "ReturnButton", ReturnLabel, {220, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(back.gameObject()).Place({0.5f, 0}, {0, 24}, {220, 88});
  popup.Own(back.onClick.Subscribe([&popup] { popup.OnClickReturnButton(); }));
  root.SetActive(false);
  return popup;
}

}  // namespace mageborn
