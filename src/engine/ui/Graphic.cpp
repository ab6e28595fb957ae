/*
 * Hit-tests a graphic against its rect, preloads the graphics of a subtree, and combines the
 * canvas groups that apply to an object by climbing from it to the root.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Graphic::Raycast(Vec2 canvasPoint) const {
  const RectTransform* rt = rectTransform();
  return rt != nullptr && rt->Contains(canvasPoint);
}

namespace {
template <typename F>
void ForEachGroup(const GameObject& object, F&& f) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    for (CanvasGroup* g : RectTransform::PartsOf(t->gameObject()).groups) {
      if (!g->enabled()) continue;
      if (!f(*g)) return;
      // Tested after the callback, so a group that ignores its parents still counts itself before
      // the climb ends.
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

void PreloadGraphics(Renderer& renderer, const GameObject& root, float scale) {
  for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true)) graphic->Preload(renderer, scale);
}

float GroupAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Alphas of 0.5 and 0.8 on the way up give 0.4; without groups the result stays 1.
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool GroupsAllowInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allowed = allowed && g.interactable;
    // The first group that forbids interaction settles the answer and stops the climb.
    return allowed;
  });
  return allowed;
}

}  // namespace mageborn::engine
