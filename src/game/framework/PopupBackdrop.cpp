/*
 * Adds a stretched, near-black Image under the given parent, where alpha sets how much still shows
 * through, and returns it for the caller to adjust.
 */
#include "game/framework/PopupBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"

namespace mageborn {

engine::Image& PopupBackdrop::Build(engine::Transform& parent, float alpha) {
  engine::GameObject& object = engine::UiStyle::Node(parent, "Dim");
  engine::UiStyle::RectOf(object).Stretch();
  auto& image = object.AddComponent<engine::Image>();
  image.color = engine::Color{0.02f, 0.01f, 0.04f, alpha};
  return image;
}

}  // namespace mageborn
