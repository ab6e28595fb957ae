/*
 * Animates a monster's skeleton and keeps its skin and tint in step with its table row. Awake
 * builds the skeleton and subscribes to the mover's row and to the HP controller's damage signal;
 * from then on Restyle picks the resting skin, a hit swaps in the flash skin, and Update counts
 * the flash down and poses the skeleton each frame. Without skeleton data, both Restyle and Update
 * do nothing.
 */
#include "game/battle/world/EnemyView.h"

#include <map>
#include <utility>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SkeletonRenderer.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/EnemyMoveBase.h"
#include "game/framework/SkeletonFiles.h"

namespace mageborn {

namespace {
// Reads "#RRGGBB": "#FF8000" gives 255, 128, 0, as each cast keeps the low eight bits. A wrong
// length, a missing '#' or text stoul rejects gives white, which leaves the pictures untinted.
engine::Color ParseColor(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return engine::Color::White();
  try {
    const unsigned long v = std::stoul(text.substr(1), nullptr, 16);
    return engine::Color::Rgba8(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
  } catch (const std::exception&) {
    return engine::Color::White();
  }
}
}  // namespace

EnemyView::EnemyView(std::string skin) : skin(std::move(skin)) {}
// Defined here because the unique_ptr needs the full AnimationState type, which the header only
// declares.
EnemyView::~EnemyView() = default;

std::shared_ptr<const engine::SkeletonData> EnemyView::LoadData(engine::Component& from, const std::string& skin) {
  // One parse per kind for the whole run: every pool of every battle scene shares it.
  return SkeletonFiles::Load(from.engine(), "skeletons/monster_" + skin + ".json");
}

void EnemyView::Preload(engine::Renderer& renderer) {
  // Looked up afresh because renderer_ is not set until Awake, which may still be ahead.
  auto* drawer = GetComponent<engine::SkeletonRenderer>();
  if (drawer == nullptr) return;
  if (auto data = LoadData(*this, skin)) drawer->PreloadImages(renderer, *data);
}

void EnemyView::Awake() {
  renderer_ = GetComponent<engine::SkeletonRenderer>();
  mover_ = gameObject().GetComponentInParent<EnemyMoveBase>();
  if (auto data = LoadData(*this, skin)) {
    skeleton_ = std::make_shared<engine::Skeleton>(data);
    state_ = std::make_unique<engine::AnimationState>(*data);
    state_->SetAnimation(0, data->FindAnimation("walk") != nullptr ? "walk" : "Idle", true);
    if (renderer_ != nullptr) renderer_->SetSkeleton(skeleton_);
  }
  if (mover_ != nullptr) Own(mover_->enemyInfo.Subscribe([this](const EnemyTableData*) { Restyle(); }));
  if (auto* hp = gameObject().GetComponentInParent<AgentHpController>()) {
    Own(hp->WhenAgentDamaged.Subscribe([this](float) {
      // Each hit restarts the full time: a second one 0.05 s after the first stretches the flash
      // to 0.13 s.
      flash_ = flashTime;
      if (skeleton_) skeleton_->SetSkin("flash");
    }));
  }
}

void EnemyView::Restyle() {
  const EnemyTableData* row = mover_ != nullptr ? mover_->enemyInfo.Value() : nullptr;
  if (!skeleton_ || row == nullptr) return;
  // A hard monster whose skeleton has no "hard" skin falls back to "default".
  baseSkin_ = row->ishardenemy && skeleton_->Data().FindSkin("hard") != nullptr ? "hard" : "default";
  skeleton_->SetSkin(baseSkin_);
  skeleton_->tint = ParseColor(row->color);
}

void EnemyView::Update() {
  if (!skeleton_ || !state_) return;
  const float dt = time().deltaTime();
  if (flash_ > 0) {
    flash_ -= dt;
    if (flash_ <= 0) skeleton_->SetSkin(baseSkin_);
  }
  state_->Update(dt);
  // The reset comes first so that parts the animation does not key keep no leftovers from the last
  // frame; world transforms come last because they are worked out from the finished pose.
  skeleton_->SetToSetupPose();
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

}  // namespace mageborn
