/*
 * Shows the gem price of a skill point reset on a button and carries the reset out after a yes/no
 * question. SkillGrowth supplies the price, the check and the reset itself; this code words the
 * outcome. The check runs before the question, and the reset can still refuse when the answer
 * comes.
 */
#include "game/screens/growth/UiSkillPointResetButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/Utils.h"
#include "game/screens/growth/SkillGrowth.h"

namespace mageborn {

// Writes the price under the button's label once; the question in OnClickResetSkillPoint reads the
// price afresh.
void UiSkillPointResetButton::Start() {
  if (priceText)
    priceText->text = Utils::ConvertBigFloat(static_cast<float>(SkillGrowth(DatabaseManager::Instance()).ResetPrice()));
}

void UiSkillPointResetButton::OnClickResetSkillPoint() {
  DatabaseManager& db = DatabaseManager::Instance();
  const SkillGrowth growth(db);
  PopupManager& popups = PopupManager::Instance();
  // A refusal ends the press here, so the question is not put to a player who could not go through
  // with it.
  if (growth.CanReset() != SkillGrowth::Refusal::None) {
    popups.ShowAlarmMessage(std::string(GemName) + "이 부족합니다.");
    return;
  }
  const std::string question = std::string(GemName) + " " +
                               Utils::ConvertBigFloat(static_cast<float>(growth.ResetPrice())) +
                               "개를 사용해서\n스킬 포인트를 초기화 하시겠습니까?";
  // The answer comes after this method may have returned. The local growth is therefore not
  // captured and a new SkillGrowth is made; db refers to the manager's instance, not to a local
  // object.
  popups.ShowYesNoPopup(CommonString::Notice, question,
                        [&db] {
                          // Asked again: a second question answered yes after the first spent the gems is refused.
                          const SkillGrowth::Refusal refusal = SkillGrowth(db).Reset([] {
                            // The success message is handed to Reset as a callback, while a
                            // refusal comes back as the return value and is reported below.
                            if (PopupManager::IsInstance())
                              PopupManager::Instance().ShowConfirmPopup(CommonString::Notice, "스킬포인트 초기화 성공!",
                                                                        {}, true);
                          });
                          if (refusal != SkillGrowth::Refusal::None && PopupManager::IsInstance()) {
                            PopupManager::Instance().ShowAlarmMessage(std::string(GemName) + "이 부족합니다.");
                          }
                        },
                        {});
}

UiSkillPointResetButton::UiSkillPointResetButton(engine::Text& priceText) : priceText(&priceText) {}

// The component sits on the button's own object, so the two share one lifetime.
UiSkillPointResetButton& UiSkillPointResetButton::Build(engine::Transform& parent) {
  using engine::UiStyle;
  engine::Button& button =
      UiStyle::TextButton(parent, "UiSkillPointResetButton", "스킬 초기화", {220, 88}, UiStyle::ButtonColor::Yellow);
  if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>(true)) {
    label->fontSize = 22;
    // The inset of 40 at the bottom keeps the label above the price line, which starts at 8 and is
    // 32 high. The gem, from 10 to 38, fits in the same strip.
    UiStyle::RectOf(label->gameObject()).Stretch(8, 40, 8, 6);
  }
  engine::GameObject& gem = UiStyle::Node(button.transform(), "GemIcon");
  UiStyle::RectOf(gem).Place({0.5f, 0}, {-46, 10}, {28, 28});
  auto& gemImage = gem.AddComponent<engine::Image>();
  gemImage.sprite = "images/icon/goods/blue_stone";
  gemImage.preserveAspect = true;
  gemImage.raycastTarget = false;
  engine::Text& price = UiStyle::Label(button.transform(), "Price", "", 20, engine::TextAlignH::Left, true);
  UiStyle::RectOf(price.gameObject()).Place({0.5f, 0}, {36, 8}, {110, 32});
  price.color = UiStyle::kInk;
  // Added after the price text because the constructor needs it.
  auto& reset = button.gameObject().AddComponent<UiSkillPointResetButton>(price);
  reset.Own(button.onClick.Subscribe([&reset] { reset.OnClickResetSkillPoint(); }));
  ButtonSoundPlayer::AttachAll(reset.transform());
  return reset;
}

}  // namespace mageborn
