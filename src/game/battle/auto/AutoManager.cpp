#include "game/battle/auto/AutoManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/auto/AutoHuntPlayer.h"
#include "game/battle/player/PlayerBalance.h"
#include "game/battle/world/Enemy.h"
#include "game/battle/world/MapInfo.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/PopupManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/modes/GameManager.h"

namespace mageborn {

namespace {

ContentsType CurrentContents() {
  // Null: a field built without the scene flow (tests, tools) has none.
  GameManager* gm = GameManager::InstanceOrNull();
  return gm != nullptr ? gm->contentsType : ContentsType::NormalField;
}

// A walk step longer than the straight-above width would step over the target's x every frame
// and never count it as above or below: the width grows to half a step at low frame rates.
float StraightWidth(const AutoHuntPlayer& player) {
  const float step = PlayerBalance::moveSpeed * player.Clock().deltaTime();
  return std::max(AutoManager::jumpWidth, step * 0.5f + 0.01f);
}

}  // namespace

void AutoManager::Subscribe() {
  // Null: a field built without the scene flow (tests, tools) has none.
  if (GameManager* gm = GameManager::InstanceOrNull()) {
    sceneChanged_ = gm->whenSceneChanged.Subscribe([this] { SetAuto(false); });
  }
}

void AutoManager::Drive(AutoHuntPlayer& player, engine::Ref<engine::Component> alive) {
  player_ = &player;
  driven_ = alive;
  playerDead_ = player.WhenDead().Subscribe([this] {
    if (CurrentContents() == ContentsType::NormalField) SetAuto(false);
  });
}

void AutoManager::Release(const AutoHuntPlayer& player) {
  if (player_ != &player) return;
  player_ = nullptr;
  driven_.Reset();
  playerDead_.Dispose();
}

void AutoManager::SetAuto(bool on) {
  AutoMode.Set(on);
  if (!on) {
    Stop();
    return;
  }
  if (CurrentContents() != ContentsType::NormalField) {
    // Null: a field built for a test may have no popups.
    if (auto* popups = PopupManager::InstanceOrNull()) popups->ShowAlarmMessage("손 사냥을 권장합니다!!");
  }
  Stop();
  currentTarget.Reset();
  climbAt_ = -1e9;
  setAside_.clear();
  // Null: a run without the shared routine host (some tests) starts nothing.
  RoutineExecuter* host = RoutineExecuter::InstanceOrNull();
  if (host == nullptr) return;
  host_ = engine::Ref<engine::Component>(host);
  routine_ = host->StartRoutine(AutoRoutine());
}

void AutoManager::Stop() {
  if (AutoHuntPlayer* player = Driven()) {
    player->SetHorizontal(0);
    player->SetVertical(0);
  }
  if (engine::Component* host = host_.get(); host != nullptr && host->IsRoutineRunning(routine_)) {
    host->StopRoutine(routine_);
    skillQueue_.clear();
  }
  routine_ = {};
}

bool AutoManager::SetAside(const engine::GameObject* target, double now) const {
  return target != nullptr && std::any_of(setAside_.begin(), setAside_.end(), [&](const SetAsideTarget& e) {
           return e.target.get() == target && now < e.until;
         });
}

void AutoManager::FindTarget() {
  AutoHuntPlayer* player = Driven();
  if (player == nullptr) return;
  const engine::Vec2 p = player->Position();
  const double now = player->Clock().time();
  engine::GameObject* kept = currentTarget.get();
  if (kept != nullptr && (!kept->activeInHierarchy() || SetAside(kept, now))) kept = nullptr;
  const float keptDistance = kept != nullptr ? engine::Vec2::Distance(kept->transform().position(), p) : 0.f;
  if (kept != nullptr && keptDistance <= newFindDistance) return;
  switch (CurrentContents()) {
    case ContentsType::NormalField: {
      // Null: none between maps, or in a field built without one.
      MapInfo* map = MapInfo::InstanceOrNull();
      if (map == nullptr) return;
      auto& list = map->spawnedEnemyList;
      std::stable_sort(list.begin(), list.end(), [p](const auto& a, const auto& b) {
        return engine::Vec2::Distance(a->transform().position(), p) <
               engine::Vec2::Distance(b->transform().position(), p);
      });
      auto nearest =
          std::find_if(list.begin(), list.end(), [&](const auto& e) { return !SetAside(&e->gameObject(), now); });
      if (kept != nullptr && nearest != list.end() &&
          engine::Vec2::Distance((*nearest)->transform().position(), p) + retargetMargin >= keptDistance) {
        return;
      }
      currentTarget = nearest == list.end() ? engine::Ref<engine::GameObject>()
                                            : engine::Ref<engine::GameObject>(&(*nearest)->gameObject());
      break;
    }
    case ContentsType::BonusDefense: {
      // The nearest running goblin of the dungeon's pool.
      // Null: none between maps, or in a field built for a test without pools.
      BattleObjectManager* pools = BattleObjectManager::InstanceOrNull();
      if (pools == nullptr) return;
      auto it = pools->poolContainer.find(BonusDefensePool);
      if (it == pools->poolContainer.end()) return;
      engine::GameObject* nearest = nullptr;
      float best = 0.f;
      it->second->ForEachOut([&](PoolItem& item) {
        engine::GameObject& object = item.gameObject();
        if (!object.activeInHierarchy()) return;
        const float d = engine::Vec2::Distance(object.transform().position(), p);
        if (nearest == nullptr || d < best) {
          nearest = &object;
          best = d;
        }
      });
      currentTarget = nearest != nullptr ? engine::Ref<engine::GameObject>(nearest) : engine::Ref<engine::GameObject>();
      break;
    }
    default:
      // Raid and tower: hunting by hand is the point there.
      break;
  }
}

engine::Routine AutoManager::AutoRoutine() {
  while (true) {
    co_await engine::EndOfFrame();
    AutoHuntPlayer* player = Driven();
    if (player == nullptr) continue;
    FindTarget();
    engine::GameObject* target = currentTarget.get();
    if (target == nullptr) {
      player->SetHorizontal(0);
      continue;
    }
    const engine::Vec2 p = player->Position();
    const engine::Vec2 t = target->transform().position();
    // Standing anywhere else since the last climb began: that climb got somewhere.
    if (player->Grounded() && (std::abs(p.x - climbFrom_.x) >= 0.5f || std::abs(p.y - climbFrom_.y) >= 0.5f))
      climbAt_ = -1e9;
    if (engine::Vec2::Distance(p, t) > moveDistMax) {
      player->SetHorizontal(t.x > p.x ? 1 : -1);
      const float dx = std::abs(p.x - t.x);
      const float dy = std::abs(p.y - t.y);
      if (dx > horizontalJumpDistance) {
        player->SetVertical(0);
        player->Jump();
        co_await engine::Wait(0.3);
        if (AutoHuntPlayer* again = Driven()) again->Jump();
        co_await engine::Wait(0.3);
      } else if (dx < StraightWidth(*player) && dy > jumpHeight) {
        if (t.y > p.y) {
          if (player->Grounded()) {  // climbs from the ground are compared; the air gives no height
            const double now = player->Clock().time();
            if (now - climbAt_ < climbRetrySeconds) {  // still on the spot: standing elsewhere clears climbAt_
              std::erase_if(setAside_,
                            [now](const SetAsideTarget& e) { return e.target.get() == nullptr || now >= e.until; });
              setAside_.push_back({engine::Ref<engine::GameObject>(target), now + unreachableSeconds});
              climbAt_ = now;  // the spot stays known while the others up there are tried
              currentTarget.Reset();
              // Stay on the spot: the step toward this target would leave it, and the next climb
              // from there would count as a fresh one.
              player->SetHorizontal(0);
              continue;
            }
            climbFrom_ = p;
            climbAt_ = now;
          }
          player->SetHorizontal(0);
          player->SetVertical(1);
          player->Jump();
          // Jump again at the top of the first jump: the straight-up double jump.
          while (true) {
            co_await engine::NextFrame();
            AutoHuntPlayer* mover = Driven();
            if (mover == nullptr || !mover->Rising()) break;
          }
          if (AutoHuntPlayer* again = Driven()) again->Jump();
          co_await engine::Wait(0.6);
        } else if (!player->Grounded()) {
          // Still in the air (coming down from a jump, or dropping): no drop to make, and walking
          // on toward a target a hair to the side would carry the mage off the target's ledge.
          player->SetHorizontal(0);
        } else {
          player->SetVertical(-1);
          player->Jump();
          co_await engine::Wait(0.5);
        }
      }
      continue;
    }
    if (skillQueue_.empty()) {
      for (int id : DatabaseManager::Instance().skillServerTable.Values(SkillServerTable::SkillSlotIdx)) {
        if (id != -1 && player->SkillReady(id)) skillQueue_.push_back(id);
      }
    }
    if (skillQueue_.empty()) continue;
    player->SetHorizontal(0);
    player->FaceRight(t.x > p.x);
    const int id = skillQueue_.front();
    skillQueue_.pop_front();
    if (player->CastSkill(id)) {
      const SkillTableData* row = TableManager::Instance().SkillData().Find(id);
      if (row != nullptr && row->movedelay > 0.f) co_await engine::Wait(row->movedelay);
    }
  }
}

}  // namespace mageborn
