/*
 * Turns the battery-saving cover on and off and counts the taps that lift it. SetBatterySafeMode
 * switches camera, in-game canvas and cover together and clears the tap state in both directions.
 * Taps arrive through the cover's button, and the count is observable, so the indicator text
 * follows each change. The manager sits on the canvas object and not on the cover, so hiding the
 * cover leaves the manager itself active.
 */
#include "game/screens/shell/BatterySafeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/MainCamera.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

using engine::UiStyle;

// Empty at zero, so no counter shows until the first tap; three taps give "3/10".
std::string BatterySafeManager::IndicatorText(int count) {
  if (count <= 0) return {};
  return std::to_string(count) + "/" + std::to_string(unlockCountMax);
}

void BatterySafeManager::Start() {
  Own(clickCount.Subscribe([this](const int& count) {
    if (touchCountIndicator != nullptr) touchCountIndicator->text = IndicatorText(count);
  }));
}

bool BatterySafeManager::IsOn() const {
  return battarySafeObjectRoot != nullptr && battarySafeObjectRoot->activeSelf();
}

void BatterySafeManager::SetBatterySafeMode(bool safeMode) {
  // Null: none between maps, or in a field built for a test without a camera.
  if (MainCamera* camera = MainCamera::InstanceOrNull()) camera->SetRendering(!safeMode);
  if (inGameCanvas != nullptr) inGameCanvas->SetEnabled(!safeMode);
  if (battarySafeObjectRoot != nullptr) {
    battarySafeObjectRoot->SetActive(safeMode);
    if (safeMode) battarySafeObjectRoot->transform().SetAsLastSibling();
  }
  // Both routines stop whichever way the mode goes. Otherwise a repeated call with true would
  // leave two move routines running, and a reset from before could clear taps of the next session.
  StopRoutine(randomMoveRoutine_);
  StopRoutine(clickRoutine_);
  clickCount.Set(0);
  if (safeMode) randomMoveRoutine_ = StartRoutine(RandomMoveRoutine(this));
}

void BatterySafeManager::OnClickRootObject() {
  if (!IsOn()) return;
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlayButtonSound();
  // The tenth tap brings the count to 10 and unlocks. That call already sets the count back to 0,
  // so the method returns without starting another reset.
  clickCount.Set(clickCount.Value() + 1);
  if (clickCount.Value() >= unlockCountMax) {
    SetBatterySafeMode(false);
    return;
  }
  // Each tap restarts the wait, so the limit is on the gap between taps and not on the total: ten
  // taps 1.5 seconds apart take 13.5 seconds and still unlock.
  StopRoutine(clickRoutine_);
  clickRoutine_ = StartRoutine(ClickResetRoutine(this));
}

// Has no end of its own and runs until SetBatterySafeMode stops it. The first position is picked
// before the first wait, so the text does not start from where it was left.
engine::Routine BatterySafeManager::RandomMoveRoutine(BatterySafeManager* self) {
  while (true) {
    if (self->descriptionObject != nullptr) {
      engine::Random& random = self->random();
      const engine::Vec2 p{random.Range(self->minPos.x, self->maxPos.x), random.Range(self->minPos.y, self->maxPos.y)};
      UiStyle::RectOf(*self->descriptionObject).anchoredPosition = p;
    }
    // Real seconds: the overlay wanders the same whatever the game's time scale.
    co_await engine::WaitUnscaled(moveSeconds);
  }
}

engine::Routine BatterySafeManager::ClickResetRoutine(BatterySafeManager* self) {
  co_await engine::WaitUnscaled(tapResetSeconds);
  self->clickCount.Set(0);
}

BatterySafeManager& BatterySafeManager::Build(engine::Scene& scene, engine::Canvas* inGameCanvas) {
  engine::Canvas& canvas = UiStyle::CreateCanvas(scene, "BatterySafeCanvas", 900);
  engine::GameObject& root = UiStyle::Node(canvas.transform(), "BatterySafeRoot");
  UiStyle::RectOf(root).Place({0.5f, 0.5f}, {0, 0}, {4000, 4000});
  auto& dark = root.AddComponent<engine::Image>();
  dark.color = engine::Color{0, 0, 0, 1};
  auto& button = root.AddComponent<engine::Button>();

  engine::GameObject& description = UiStyle::Node(root.transform(), "Description");
  UiStyle::RectOf(description).Place({0.5f, 0.5f}, {0, 0}, {640, 150});
  engine::Text& title =
      UiStyle::Label(description.transform(), "Title", TitleText, 40, engine::TextAlignH::Center, true);
  UiStyle::RectOf(title.gameObject()).Place({0.5f, 1}, {0, 0}, {640, 56});
  title.color = UiStyle::kGold;
  // None of the three labels takes presses, so a tap on the text still reaches the cover's button
  // and counts.
  title.raycastTarget = false;
  engine::Text& text = UiStyle::Label(description.transform(), "Text", DescriptionText, 26);
  UiStyle::RectOf(text.gameObject()).Place({0.5f, 0.5f}, {0, -8}, {640, 40});
  text.color = engine::Color{0.75f, 0.75f, 0.8f, 1};
  text.raycastTarget = false;
  engine::Text& count = UiStyle::Label(description.transform(), "TouchCount", "", 30, engine::TextAlignH::Center, true);
  UiStyle::RectOf(count.gameObject()).Place({0.5f, 0}, {0, 0}, {640, 44});
  count.raycastTarget = false;

  auto& manager = canvas.gameObject().AddComponent<BatterySafeManager>(Parts{root, description, count, inGameCanvas});
  manager.Own(button.onClick.Subscribe([&manager] { manager.OnClickRootObject(); }));
  root.SetActive(false);
  return manager;
}

}  // namespace mageborn
