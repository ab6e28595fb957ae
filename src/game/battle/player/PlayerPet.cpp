/*
 * Runs the equipped pet: which one is worn, whether it is out, how long a rental lasts and where
 * it flies. Start hooks two observables: an equipment change loads the skeleton and then decides
 * visibility, and a change in rental time can put the pet away or bring it back. Being out is held
 * only in petObject's active flag, which Update checks before it moves or animates anything. Build
 * creates the follow point, body and view that the constructor stores.
 */
#include "game/battle/player/PlayerPet.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "game/battle/BattleObjectManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/LayerMasks.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SkeletonFiles.h"

namespace mageborn {

namespace {

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

// The rental is taken to be the first row of the pet table, while the worn pet counts as a rental
// when its price is -1. The countdown relies on both meaning the same row.
PetServerData* PlayerPet::RentalRecord() const {
  const auto& rows = TableManager::Instance().PetTable().dataArray;
  if (rows.empty() || !DatabaseManager::IsInstance()) return nullptr;
  return DatabaseManager::Instance().petTable.Find(rows.front().stringid);
}

bool PlayerPet::out() const { return petObject != nullptr && petObject->activeSelf(); }

void PlayerPet::Start() {
  if (!DatabaseManager::IsInstance() || !TableManager::IsInstance()) return;
  DatabaseManager& db = DatabaseManager::Instance();
  if (PetServerData* rental = RentalRecord()) {
    // Seeded before subscribing: compared with the initial 0, the first tick down would look like
    // a new rental.
    lastRemain_ = rental->remainSec.Value();
    petTimerDisposable_ = rental->remainSec.SubscribeChanges([this](int s) { WhenRentalTimeChanged(s); });
  }
  if (auto* equipped = db.equipmentTable.GetTableData(EquipmentTable::Pet)) {
    Own(equipped->Subscribe([this](int e) { WhenEquipped(e); }));
  }
}

void PlayerPet::WhenEquipped(int idx) {
  if (idx != 0) StopCountdown();
  // The skeleton comes first, so a pet that is then shown already has its own picture.
  LoadSkeleton(idx);
  WhenPetEquipIdxChanged(idx);
}

void PlayerPet::WhenPetEquipIdxChanged(int idx) {
  petTableData = TableManager::Instance().PetDatas().Find(idx);
  if (petTableData == nullptr) {
    Show(false);
    return;
  }
  moveSpeed = petTableData->movespeed;
  const PetServerData* record = DatabaseManager::Instance().petTable.Find(petTableData->stringid);
  if (record == nullptr || record->hasItem.Value() != 1) {
    Show(false);
    return;
  }
  // A price of -1 marks the rental, which needs time left as well as ownership; other owned pets
  // come out unconditionally.
  if (petTableData->price == -1) {
    if (record->remainSec.Value() > 0) {
      Show(true);
      StartCountdown();
    } else {
      Show(false);
    }
    return;
  }
  Show(true);
}

// The countdown's own ticks arrive here too. A step from 60 to 59 changes nothing, a rise from 3
// to 600 runs the equip check again, which shows the pet and restarts the countdown, and 0 puts it
// away.
void PlayerPet::WhenRentalTimeChanged(int seconds) {
  const int before = std::exchange(lastRemain_, seconds);
  const bool rentalWorn = petTableData != nullptr && petTableData->price == -1;
  if (!rentalWorn) return;
  if (seconds <= 0) {
    if (out()) {
      Show(false);
      // Null: a field built for a test may have no popups.
      if (PopupManager* p = PopupManager::InstanceOrNull()) p->ShowAlarmMessage(ExpiredText);
    }
    return;
  }
  // Rented again while worn: the full time counts down from now.
  if (seconds > before) WhenPetEquipIdxChanged(petTableData->id);
}

void PlayerPet::LoadSkeleton(int idx) {
  engine::SkeletonRenderer* view =
      viewTransform != nullptr ? viewTransform->gameObject().GetComponent<engine::SkeletonRenderer>() : nullptr;
  // Cleared before loading, so an index without a usable file leaves the renderer with no skeleton
  // and not with the previous pet's.
  skeleton.reset();
  animation_.reset();
  // The scene's list when the game made one; the same files by name otherwise (tests, tools).
  std::string path = "skeletons/pet_" + std::to_string(idx) + ".json";
  if (CommonUiContainer::IsInstance()) {
    const auto& list = CommonUiContainer::Instance().petCostumeList;
    // An index outside the list, such as -1, gives an empty path, which skips the load below.
    path = idx >= 0 && idx < static_cast<int>(list.size()) ? list[static_cast<size_t>(idx)].path : "";
  }
  {
    if (idx >= 0 && !path.empty()) {
      if (auto data = SkeletonFiles::Load(engine(), path)) {
        skeleton = std::make_shared<engine::Skeleton>(data);
        skeleton->SetSkin("default");
        skeleton->SetToSetupPose();
        skeleton->UpdateWorldTransform();
        animation_ = std::make_unique<engine::AnimationState>(skeleton->Data());
        animation_->SetAnimation(0, "Walk", true);
      }
    }
  }
  if (view != nullptr) view->SetSkeleton(skeleton);
}

void PlayerPet::Show(bool show) {
  if (petObject == nullptr) return;
  if (show && !petObject->activeSelf() && targetPos != nullptr) {
    // Out again: it appears beside the mage, not where it was put away.
    petObject->transform().SetPosition(targetPos->position());
  }
  petObject->SetActive(show);
  // The chased drop is forgotten, so the pet does not come back out with an old pointer.
  if (!show) target = nullptr;
}

void PlayerPet::StartCountdown() {
  // Any earlier routine is stopped first; two running at once would take two seconds off the
  // rental for each one that passes.
  StopCountdown();
  timerRoutine_ = StartRoutine(Countdown(this));
}

void PlayerPet::StopCountdown() {
  StopRoutine(timerRoutine_);
  // A routine stopped during its wait does not reach its own last line, so the flag is cleared
  // here as well.
  counting_ = false;
}

engine::Routine PlayerPet::Countdown(PlayerPet* self) {
  self->counting_ = true;
  int ticks = 0;
  PetServerData* record = self->RentalRecord();
  while (record != nullptr && record->remainSec.Value() > 0) {
    co_await engine::Wait(1.0);
    // Looked up again after the wait, so no record pointer is carried across the suspension and
    // the loop test sees the current time.
    record = self->RentalRecord();
    if (record == nullptr) break;
    const int left = std::max(0, record->remainSec.Value() - 1);
    ++ticks;
    // The value is set before the write so the write carries it; at 0 it is written too, so an
    // expired rental never comes back on the next load.
    record->remainSec.Set(left);
    // Ticks count from the start of this routine, not from the time left. From 12 seconds, the
    // writes come at ticks 5, 10 and 12, with 7, 2 and 0 left.
    if (ticks % SaveEvery == 0 || left == 0) {
      DatabaseManager::Instance().petTable.UpdateData(TableManager::Instance().PetTable().dataArray.front().stringid);
    }
  }
  self->counting_ = false;
}

void PlayerPet::Update() {
  if (!out() || targetPos == nullptr) return;
  const float dt = time().deltaTime();
  engine::Transform& body = petObject->transform();
  const engine::Vec2 at = body.position();

  // Null: a field built for a test may leave the pools out.
  if (BattleObjectManager* pools = BattleObjectManager::InstanceOrNull()) {
    if (ObjectPool<DropItem>* drops = pools->dropItemProperty()) {
      DropItem* nearest = nullptr;
      float best = std::numeric_limits<float>::max();
      drops->ForEachOut([&](DropItem& d) {
        if (!d.gameObject().activeSelf()) return;
        const engine::Vec2 p = d.transform().position();
        // Squared distance is enough to rank the drops and saves a square root for each.
        const float dx = p.x - at.x, dy = p.y - at.y, dist = dx * dx + dy * dy;
        if (dist < best) {
          best = dist;
          nearest = &d;
        }
      });
      // The nearest drop is chosen afresh each frame. With none found the old target stays, and
      // the active check below discards it once it has been put away.
      if (nearest != nullptr) target = nearest;
    }
  }

  float facingX = 0.f;
  if (target == nullptr || !target->gameObject().activeSelf()) {
    target = nullptr;
    // Covers a share of the remaining gap, so the pet eases in: at speed 5 and a 0.02 s frame it
    // closes 5% of it. The cap at 1 keeps a long frame from overshooting.
    body.SetPosition(Lerp(at, targetPos->position(), std::min(1.f, dt * moveSpeed * 0.5f)));
    // Facing the mage.
    facingX = playerPos != nullptr && playerPos->position().x <= at.x ? -1.f : 1.f;
  } else {
    const engine::Vec2 to = target->transform().position();
    const float dx = to.x - at.x, dy = to.y - at.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Flight to a drop is at constant speed, and the last step is cut to the distance left so the
    // pet stops on the drop.
    const float step = std::min(length, dt * moveSpeed);
    // Skipped when the pet is already there, since the direction would divide by zero.
    if (length > 1e-5f) body.SetPosition({at.x + dx / length * step, at.y + dy / length * step});
    facingX = dx;
  }
  // The art looks left at a positive scale.
  if (viewTransform != nullptr) {
    const engine::Vec2 s = viewTransform->localScale();
    // The sign is rebuilt from the absolute value, so repeated frames do not flip the picture back
    // and forth.
    const float x = std::abs(s.x);
    viewTransform->SetLocalScale({facingX <= 0.f ? x : -x, s.y});
  }
  if (skeleton && animation_) {
    animation_->Update(dt);
    skeleton->position = viewTransform != nullptr ? viewTransform->position() : body.position();
    skeleton->flipX = viewTransform != nullptr && viewTransform->lossyScale().x < 0.f;
    // Back to the setup pose before applying, so bones the animation does not key keep nothing
    // from the previous frame. World transforms come last because they depend on the pose,
    // position and flip.
    skeleton->SetToSetupPose();
    animation_->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
  }
}

PlayerPet::PlayerPet(const Parts& parts)
    : targetPos(&parts.targetPos),
      playerPos(&parts.playerPos),
      petObject(&parts.petObject),
      viewTransform(&parts.viewTransform) {}

PlayerPet& PlayerPet::Build(engine::Scene& scene, engine::Transform& player) {
  engine::Scene::BuildScope build(scene);
  engine::GameObject& follow = scene.CreateGameObject("PetFollowPoint", &player);
  follow.transform().SetLocalPosition({-1.3f, 1.6f});

  // The component sits on this root and not on the body, so putting the body away leaves the
  // component's own object active to bring it out again.
  engine::GameObject& root = scene.CreateGameObject("PlayerPet");

  engine::GameObject& body = scene.CreateGameObject("Pet", &root.transform());
  body.SetTag(std::string(Tags::Pet));
  body.SetLayer(LayerMasks::PetLayer);
  body.transform().SetPosition(follow.transform().position());
  auto& rb = body.AddComponent<engine::Rigidbody2D>();
  // Kinematic, because Update places the body itself and gravity must not pull it.
  rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
  body.AddComponent<engine::CircleCollider2D>(0.45f);
  engine::GameObject& view = scene.CreateGameObject("PetView", &body.transform());
  view.transform().SetLocalPosition({0, -0.4f});
  auto& renderer = view.AddComponent<engine::SkeletonRenderer>();
  renderer.sortingOrder = 49;
  body.SetActive(false);
  return root.AddComponent<PlayerPet>(Parts{follow.transform(), player, body, view.transform()});
}

}  // namespace mageborn
