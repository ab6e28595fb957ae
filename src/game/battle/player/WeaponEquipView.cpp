/*
 * Follows the equipped weapon id in the player's equipment table and matches the weapon object to
 * it, taking the sprite and the glow's emission rate from that weapon's data row.
 */
#include "game/battle/player/WeaponEquipView.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

void WeaponEquipView::Start() {
  if (auto* cell = DatabaseManager::Instance().equipmentTable.GetTableData(EquipmentTable::Weapon)) {
    Own(cell->Subscribe([this](int id) { SetWeapon(id); }));
  }
}

void WeaponEquipView::SetWeapon(int weaponId) {
  const WeaponData* row = TableManager::Instance().WeaponData().Find(weaponId);
  // An id with no row leaves the previous look in place.
  if (row == nullptr) return;
  if (weaponSprite != nullptr) {
    engine::Sprite s;
    s.texture = "Weapon/" + std::to_string(row->id);
    s.pixelsPerUnit = PixelsPerUnit;
    weaponSprite->SetSprite(s);
  }
  // Grade 3 emits at a rate of 15, grade 0 at none.
  if (glow != nullptr) glow->settings.rate = 5.f * static_cast<float>(row->grade);
}

}  // namespace mageborn
