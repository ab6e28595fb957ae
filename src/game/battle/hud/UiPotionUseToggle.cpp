#include "game/battle/hud/UiPotionUseToggle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"
#include "game/battle/hud/UiQuickButtons.h"
#include "game/framework/SettingData.h"

namespace mageborn {

int UiPotionUseToggle::CurrentOption(engine::Engine& engine) {
  return std::clamp(engine.preferences().GetInt(PotionUseHpOption, defaultOption), 0, 2);
}

void UiPotionUseToggle::Start() {
  // Show the stored choice first, then listen, so showing it does not write it back.
  const int current = CurrentOption(engine());
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (toggles[i] != nullptr) toggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == current);
  }
  for (size_t i = 0; i < toggles.size(); ++i) {
    engine::Toggle* toggle = toggles[i];
    if (toggle == nullptr) continue;
    Own(toggle->onValueChanged.Subscribe([this, i, toggle](bool on) {
      if (!on) {
        // Automatic potions cannot be switched off, only moved to another threshold.
        if (CurrentOption(engine()) == static_cast<int>(i)) toggle->SetIsOnWithoutNotify(true);
        return;
      }
      // Through the options when they are there, so the settings board shows the same choice.
      if (SettingData::IsInstance()) {
        SettingData::Instance().PotionUseHpOption.Set(static_cast<int>(i));
      } else {
        engine().preferences().SetInt(PotionUseHpOption, static_cast<int>(i));
      }
      for (size_t j = 0; j < toggles.size(); ++j) {
        if (j != i && toggles[j] != nullptr) toggles[j]->SetIsOnWithoutNotify(false);
      }
      // Null: the potion button lives in the HUD, which a test may leave out.
      if (UiQuickButtons* potions = UiQuickButtons::InstanceOrNull()) potions->AutoPotion();
    }));
  }
}

}  // namespace mageborn
