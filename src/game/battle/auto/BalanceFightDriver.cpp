/*
 * Step turns the foe's position into one decision per clock time, tried in order: finish a double
 * jump, wait out a delay, climb, drop, walk, cast. The jump flag and busyUntil_ carry a move
 * across frames, so Step has to be called repeatedly for a climb to complete.
 */
#include "game/battle/auto/BalanceFightDriver.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/battle/auto/AutoHuntPlayer.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

void BalanceFightDriver::Idle(AutoHuntPlayer& player) {
  player.SetHorizontal(0);
  player.SetVertical(0);
}

void BalanceFightDriver::Step(AutoHuntPlayer& player, engine::Vec2 foe) {
  const double now = player.Clock().time();
  // lastStep_ starts at -1, so a first step at time 0 still runs.
  if (now == lastStep_) return;
  lastStep_ = now;
  const engine::Vec2 p = player.Position();
  const float dx = foe.x - p.x;
  const float dy = foe.y - p.y;
  if (secondJump_) {
    // At the top of the first jump: the second one carries the mage over the ledge's edge.
    if (player.Rising()) return;
    secondJump_ = false;
    player.Jump();
    player.SetVertical(0);
    player.SetHorizontal(dx > 0 ? 1 : -1);
    return;
  }
  if (now < busyUntil_) return;
  if (dy > levelReach) {
    // Below the foe's ledge: under it, then up.
    player.SetVertical(0);
    // A climb starts only on the ground within 1 unit across; in the air the mage keeps steering.
    if (std::abs(dx) > 1.0f || !player.Grounded()) {
      player.SetHorizontal(dx > 0 ? 1 : -1);
      return;
    }
    player.SetHorizontal(0);
    player.SetVertical(1);
    player.Jump();
    secondJump_ = true;
    return;
  }
  // In the air this is skipped, so walking or casting goes on during the fall.
  if (dy < -levelReach && player.Grounded()) {
    // Above it: through the platform.
    player.SetHorizontal(0);
    player.SetVertical(-1);
    player.Jump();
    player.SetVertical(0);
    busyUntil_ = now + 0.5;
    return;
  }
  if (std::abs(dx) > castReach) {
    player.SetHorizontal(dx > 0 ? 1 : -1);
    return;
  }
  player.SetHorizontal(0);
  player.FaceRight(dx > 0);
  for (int id : DatabaseManager::Instance().skillServerTable.Values(SkillServerTable::SkillSlotIdx)) {
    // An empty slot, an unready skill or a refused cast passes the turn to the next slot.
    if (id == -1 || !player.SkillReady(id) || !player.CastSkill(id)) continue;
    const SkillTableData* row = TableManager::Instance().SkillData().Find(id);
    if (row != nullptr && row->movedelay > 0.f) busyUntil_ = now + row->movedelay;
    return;
  }
}

}  // namespace mageborn
