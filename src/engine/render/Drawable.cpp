/*
 * Enrols a drawable in its scene's RenderSystem while enabled; leaving goes through system_,
 * skipped when null.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace mageborn::engine {

void Drawable::OnEnable() { scene().System<RenderSystem>().Register(*this); }

void Drawable::OnDisable() {
  if (system_ != nullptr) system_->Unregister(*this);
}

}  // namespace mageborn::engine
