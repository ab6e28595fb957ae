/*
 * Runs the loading scene as one routine: it picks a tip, starts loading the field in the
 * background, and moves the bar frame by frame. Activation is held back until the bar is full and
 * the hold time has passed, then the field opens with a fade.
 */
#include "game/startup/UiLoading.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupManager.h"
#include "game/modes/GameManager.h"

namespace mageborn {

UiLoading::UiLoading(const Parts& parts)
    : tipIcon(&parts.tipIcon), description(&parts.description), progressBar(&parts.progressBar) {}

std::string UiLoading::TipIconSprite(int rowIndex) {
  if (!CommonUiContainer::IsInstance()) return {};
  const auto& icons = CommonUiContainer::Instance().loadingTipIcon;
  // Tips and icons are separate lists matched by position. With three icons, row 3 gets an empty
  // sprite name instead of reading past the end.
  if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= icons.size()) return {};
  return icons[static_cast<std::size_t>(rowIndex)];
}

void UiLoading::Start() { StartRoutine(LoadRoutine()); }

engine::Routine UiLoading::LoadRoutine() {
  if (TableManager::IsInstance()) {
    const auto& tips = TableManager::Instance().LoadingTip().dataArray;
    if (!tips.empty()) {
      tipIndex = random().Range(0, static_cast<int>(tips.size()));
      if (description) description->text = tips[static_cast<size_t>(tipIndex)].description;
      if (tipIcon) tipIcon->sprite = TipIconSprite(tipIndex);
    }
  }
  auto operation = engine().scenes().LoadSceneAsync(GameManager::kFieldSceneIndex);
  operation->allowSceneActivation = false;
  // 0.9 is where a held-back load stops.
  while (operation->progress() < 0.9f - 1e-4f) {
    // Scaled so the held-back limit fills the bar: progress 0.45 gives 0.5. The loop's small
    // margin keeps float rounding just under 0.9 from making it wait forever.
    if (progressBar) progressBar->fillAmount = operation->progress() / 0.9f;
    co_await engine::NextFrame();
  }
  // The loop may end without drawing a full bar, or not run at all if the load is already there.
  if (progressBar) progressBar->fillAmount = 1.0f;
  co_await engine::Wait(kHoldSeconds);
  operation->allowSceneActivation = true;
  if (PopupManager::IsInstance()) PopupManager::Instance().PlayFade();
}

}  // namespace mageborn
