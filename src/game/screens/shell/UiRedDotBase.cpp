#include "game/screens/shell/UiRedDotBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace mageborn {

void UiRedDotBase::GoMoreButton() {
  if (moreButton) MoveTo(*moreButton);
}

void UiRedDotBase::GoTargetButton() {
  if (targetObject) MoveTo(*targetObject);
}

bool UiRedDotBase::Showing() const { return rootObject && rootObject->activeSelf(); }

void UiRedDotBase::Show(bool shown) {
  if (rootObject) rootObject->SetActive(shown);
}

void UiRedDotBase::MoveTo(engine::GameObject& holder) {
  if (!rootObject) return;
  rootObject->transform().SetParent(&holder.transform(), false);
  rootObject->transform().SetAsLastSibling();
  // The dot keeps its corner placement relative to whichever button holds it.
}

}  // namespace mageborn
