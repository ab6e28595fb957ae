/*
 * Shows the current stage's label and lets the player step to the previous or next stage after a
 * yes/no question. Build only creates the plate, label and arrows; Start fills them in from
 * GameManager and the stage table and connects the presses. Outside the normal field Start hides
 * the whole node before connecting anything. StageLabel is static because the quick-move cells use
 * the same naming.
 */
#include "game/battle/hud/UiStageNameIndicater.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"
#include "game/modes/GameManager.h"

namespace mageborn {

namespace {
// For the popup's yes answer; the arrows get their own sound from ButtonSoundPlayer.
void PlayButtonSound(engine::Engine& engine) { SoundManager::Play(engine, SoundManager::buttonSoundName); }
}  // namespace

std::string UiStageNameIndicater::StageLabel(int mapId) {
  if (mapId <= 0) return std::string(CommonString::ThemaName[0]);
  // Ids count from 1 here, so 1 is taken off before dividing and added back after. Map 6 gives
  // "1-6" and map 7 gives "2-1".
  return std::to_string((mapId - 1) / 6 + 1) + "-" + std::to_string((mapId - 1) % 6 + 1);
}

void UiStageNameIndicater::Start() {
  GameManager& gm = GameManager::Instance();
  if (!gm.IsNormalField()) {
    gameObject().SetActive(false);
    return;
  }
  const int map = gm.currentMapIdx.Value();
  // Treats map indices as running from 0 without gaps, one per table row: with 13 rows the last
  // map is 12.
  const int last = static_cast<int>(TableManager::Instance().StageMapTable().dataArray.size()) - 1;
  if (description != nullptr) description->text = StageLabel(map);
  if (monsterCountView != nullptr) monsterCountView->SetActive(true);
  if (leftButton != nullptr) {
    // Map 0 has nothing before it, so its left arrow is hidden; the right arrow is hidden the same
    // way on the last map.
    leftButton->gameObject().SetActive(map != 0);
    Own(leftButton->onClick.Subscribe([this] { OnClickLeft(); }));
  }
  if (rightButtln != nullptr) {
    rightButtln->gameObject().SetActive(map != last);
    Own(rightButtln->onClick.Subscribe([this] { OnClickRight(); }));
  }
}

void UiStageNameIndicater::OnClickLeft() {
  // Without a popup manager the question can't be asked, so the press does nothing.
  if (!PopupManager::IsInstance()) return;
  // The popup can still be open when this component is gone. The captured lifetime token is
  // checked before the callback touches this.
  PopupManager::Instance().ShowYesNoPopup(
      CommonString::Notice, "이전 스테이지로 이동합니까?",
      [this, alive = lifetime()] {
        if (alive.expired()) return;
        PlayButtonSound(engine());
        GameManager::Instance().LoadBackScene();
      },
      nullptr);
}

// Mirrors OnClickLeft, with the same lifetime check, but loads the next stage.
void UiStageNameIndicater::OnClickRight() {
  if (!PopupManager::IsInstance()) return;
  PopupManager::Instance().ShowYesNoPopup(
      CommonString::Notice, "다음 스테이지로 이동합니까?",
      [this, alive = lifetime()] {
        if (alive.expired()) return;
        PlayButtonSound(engine());
        GameManager::Instance().LoadNextScene();
      },
      nullptr);
}

UiStageNameIndicater& UiStageNameIndicater::Build(engine::Transform& parent, engine::GameObject* monsterCountView) {
  engine::GameObject& root = engine::UiStyle::Node(parent, "UiStageNameIndicater");
  auto& rect = engine::UiStyle::RectOf(root);
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  rect.pivot = {0.5f, 1};
  rect.anchoredPosition = {0, -12};
  rect.sizeDelta = {300, 64};
  engine::Image& plate = engine::UiStyle::Panel(root.transform(), "Plate", {300, 64});
  plate.raycastTarget = false;
  engine::UiStyle::RectOf(plate.gameObject()).Stretch();
  engine::Text& label =
      engine::UiStyle::Label(plate.transform(), "Description", "", 26, engine::TextAlignH::Center, true);
  engine::UiStyle::RectOf(label.gameObject()).Stretch(8, 4, 8, 4);
  label.outline = 1;

  engine::GameObject& buttons = engine::UiStyle::Node(root.transform(), "ButtonRoot");
  engine::UiStyle::RectOf(buttons).Stretch();
  auto arrow = [&](const char* name, const char* glyph, float x) -> engine::Button& {
    engine::Button& button =
        engine::UiStyle::TextButton(buttons.transform(), name, glyph, {88, 88}, engine::UiStyle::ButtonColor::Blue);
    auto& r = engine::UiStyle::RectOf(button.gameObject());
    // An x of 0 or 1 pins the arrow to the left or right edge of the plate.
    r.anchorMin = r.anchorMax = {x, 0.5f};
    // Pushes the arrow outward from its edge. The exact comparison with 0 works because the
    // callers pass only the literals 0 and 1.
    r.anchoredPosition = {x == 0 ? -52.0f : 52.0f, -8};
    ButtonSoundPlayer::Attach(button);
    return button;
  };
  engine::Button& left = arrow("LeftButton", "<", 0);
  engine::Button& right = arrow("RightButton", ">", 1);
  return root.AddComponent<UiStageNameIndicater>(Parts{label, buttons, left, right, monsterCountView});
}

}  // namespace mageborn
