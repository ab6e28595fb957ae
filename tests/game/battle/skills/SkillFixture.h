#pragma once

#include <map>

#include "engine/ui/Image.h"
#include "game/battle/hud/UiPlayerSkillInputBoard.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/battle/skills/SkillBase.h"
#include "game/battle/world/AgentHpController.h"
#include "game/data/sheets/SkillTableData.h"
#include "tests/game/battle/PlayerSideFieldFixture.h"

namespace mageborn::testing {

// Monsters as the skills see them: a collider on the enemy layer with a hit-point component.
class SkillTest : public testing::PlayerSideFieldFixture {
 protected:
  SkillTest() {
    // The starting skill is free in the shipped content; the mana rules need one with a price.
    InstallSheets([](GameSheets& sheets) {
      for (auto& r : sheets.skillTable.dataArray) {
        if (r.id == 0) r.usecost = 5;
      }
    });
    SpawnPlayer();
    caster = PlayerSkillCaster::InstanceOrNull();
    row.id = 0;
    row.targetcount = 3;
    row.hitcount = 2;
    row.targetrange = 8;
    row.movedelay = 0.3f;
    row.damageper = 1;
  }

  engine::GameObject& AddMonster(engine::Vec2 at, const char* tag = "Untagged") {
    engine::GameObject& m = scene().CreateGameObject("Monster" + std::to_string(hits.size()));
    m.SetLayer(LayerMasks::EnemyLayer);
    m.SetTag(tag);
    m.transform().SetPosition(at);
    auto& body = m.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& box = m.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.8f, 0.8f});
    box.SetIsTrigger(true);
    auto& hp = m.AddComponent<AgentHpController>();
    hp.Initialize(nullptr, 1e9f);
    std::vector<double>& log = hits[&m];
    Own(hp.WhenAgentDamaged.Subscribe([this, &log](float) { log.push_back(engine().time().time()); }));
    return m;
  }

  // Runs one behaviour with this test's row, as the caster would after its checks.
  void Cast(const std::string& className) {
    skill = SkillBase::Create(className);
    ASSERT_TRUE(skill);
    skill->Initialize(&mover->transform(), &row, caster);
    skill->UseSkill();
  }

  int HitCount(engine::GameObject& m) { return static_cast<int>(hits[&m].size()); }
  void Own(engine::Subscription s) { subscriptions.Add(std::move(s)); }

  PlayerSkillCaster* caster = nullptr;
  SkillTableData row;
  std::unique_ptr<SkillBase> skill;
  std::map<engine::GameObject*, std::vector<double>> hits;
  engine::SubscriptionBag subscriptions;
};

}  // namespace mageborn::testing
