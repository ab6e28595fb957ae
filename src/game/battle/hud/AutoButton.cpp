#include "game/battle/hud/AutoButton.h"

#include "engine/core/GameObject.h"
#include "game/battle/auto/AutoManager.h"

namespace mageborn {

void AutoButton::Start() {
  Own(AutoManager::Instance().AutoMode.Subscribe([this](bool on) {
    if (autoEffect != nullptr) autoEffect->SetActive(on);
  }));
}

void AutoButton::OnClickButton() {
  AutoManager& autoHunt = AutoManager::Instance();
  autoHunt.SetAuto(!autoHunt.IsAutoMode());
}

}  // namespace mageborn
