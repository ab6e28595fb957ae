/*
 * Lights the tab and shows the page at the chosen index, turning the others off; an index outside
 * a list turns that whole list off.
 */
#include "game/screens/shell/SeletableTab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace mageborn {

void SeletableTab::OnSelect(int index) {
  selected_ = index;
  for (size_t k = 0; k < tabs.size(); ++k) {
    if (tabs[k] != nullptr) tabs[k]->color = static_cast<int>(k) == index ? enableColor : disableColor;
  }
  for (size_t k = 0; k < objects.size(); ++k) {
    if (objects[k] != nullptr) objects[k]->SetActive(static_cast<int>(k) == index);
  }
}

}  // namespace mageborn
