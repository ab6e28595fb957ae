/*
 * Keeps a bar and its text in step with one of the player's vitals and its maximum, both observed
 * from Start and drawn by Refresh.
 */
#include "game/battle/hud/UiPlayerHpBar.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/battle/player/PlayerStatusController.h"

namespace mageborn {

void UiPlayerHpBar::Start() {
  // Null: no mage in a field built without one, or once it is gone.
  PlayerStatusController* status = PlayerStatusController::InstanceOrNull();
  if (status == nullptr) return;
  // The virtual call picks the pair here, in Start, where a derived bar's override already
  // applies.
  engine::Observable<float>& value = ShowsMana() ? status->mp : status->hp;
  engine::Observable<float>& max = ShowsMana() ? status->maxMp : status->maxHp;
  // Each callback gets one figure and reads the other from its observable, captured by reference.
  Own(value.Subscribe([this, &max](float v) { Refresh(v, max.Value()); }));
  Own(max.SubscribeChanges([this, &value](float m) { Refresh(value.Value(), m); }));
}

void UiPlayerHpBar::Refresh(float current, float max) {
  if (animator != nullptr) animator->SetTrigger("Play");
  if (text != nullptr) {
    text->text = std::to_string(static_cast<long long>(current)) + "/" + std::to_string(static_cast<long long>(max));
  }
  if (bar != nullptr) {
    // Only the scale is clamped: 150 of 100 fills the bar exactly but still reads "150/100".
    const float fill = max > 0.f ? std::clamp(current / max, 0.f, 1.f) : 0.f;
    bar->SetLocalScale({fill, bar->localScale().y});
  }
}

}  // namespace mageborn
