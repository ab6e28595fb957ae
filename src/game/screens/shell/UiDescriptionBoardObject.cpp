#include "game/screens/shell/UiDescriptionBoardObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace mageborn {

void UiDescriptionBoardObject::OnEnable() {
  shownAt_ = time().unscaledTime();
  shownFrame_ = time().frameCount();
}

void UiDescriptionBoardObject::Update() {
  // The press that opened it is not the one that closes it.
  const engine::Pointer* pointer = input().primaryPointer();
  const bool pressed = pointer != nullptr && pointer->pressedThisFrame && time().frameCount() != shownFrame_;
  if (pressed || time().unscaledTime() - shownAt_ >= ShowSeconds) gameObject().SetActive(false);
}

}  // namespace mageborn
