#include "game/battle/world/MapThema.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/world/MapThemaInfo.h"

namespace mageborn {

void MapThema::Start() {
  if (backGround != nullptr) backGround->SetSprite(MapThemaInfo::Current(engine().resources()).backGround);
  camera_ = scene().FindObjectOfType<engine::Camera2D>();
}

void MapThema::LateUpdate() {
  if (camera_ == nullptr) return;
  // The layers are 27 units tall at scale 1; cover the view with a unit to spare.
  const engine::Vec2 view = camera_->viewSize();
  const float scale = (view.y + 2.0f) / 27.0f;
  const engine::Vec2 c = camera_->center();
  transform().SetLocalScale({scale, scale});
  transform().SetPosition({c.x + (mapCenterX - c.x) * parallax, c.y - view.y * 0.5f - 1.0f});
}

}  // namespace mageborn
