#pragma once

#include <vector>

#include "engine/reactive/Observable.h"
#include "game/data/sheets/BossTableData.h"
#include "game/framework/GameTypes.h"
#include "game/modes/ContentsManagerBase.h"

namespace mageborn {

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class AgentHpController;
class BossHpBar;
class SingleRaidEnemy;
class UiBossResultPopup;

// The boss raid: a timed fight in which the damage dealt is the score. It enters the boss
// ranking and sets the rewards, whatever the outcome.
class SingleRaidManager : public ContentsManagerBase {
 public:
  static constexpr double IntroSeconds = 2.0;

  // The screen pieces are none without a battle screen.
  struct Definition : ContentsManagerBase::Definition {
    SingleRaidEnemy* singleRaidEnemy = nullptr;
    AgentHpController* bossHpController = nullptr;
    engine::Text* damageIndicator = nullptr;
    UiBossResultPopup* uiBossResultPopup = nullptr;
    engine::GameObject* statusUi = nullptr;     // the mode's band
    engine::GameObject* directionUi = nullptr;  // the boss's entrance
    engine::GameObject* portalObject = nullptr;
    BossHpBar* bossHpBar = nullptr;
  };

  explicit SingleRaidManager(const Definition& definition)
      : ContentsManagerBase(definition),
        singleRaidEnemy(definition.singleRaidEnemy),
        bossHpController(definition.bossHpController),
        damageIndicator(definition.damageIndicator),
        uiBossResultPopup(definition.uiBossResultPopup),
        statusUi(definition.statusUi),
        directionUi(definition.directionUi),
        portalObject(definition.portalObject),
        bossHpBar(definition.bossHpBar) {}

  SingleRaidEnemy* const singleRaidEnemy;
  BossTableData bossTableData;
  engine::Observable<float> damageAmount{0.0f};
  engine::Observable<float> bossRemainHp{0.0f};
  AgentHpController* const bossHpController;
  engine::Text* const damageIndicator;
  engine::Observable<ContentsState> contentsState{ContentsState::Fight};
  UiBossResultPopup* const uiBossResultPopup;
  engine::GameObject* const statusUi;
  engine::GameObject* const directionUi;
  engine::GameObject* const portalObject;
  BossHpBar* const bossHpBar;
  bool direciontEnd = false;

  // The rewards for `damagedHp` of damage, `clearCount` times over: the damage is held to the
  // row's reward range and each amount is the ceiling of its share, worked out in double.
  static std::vector<RewardData> RewardAmounts(const BossTableData& boss, double damagedHp, int clearCount);
  // The same, added to the player's local values.
  static std::vector<RewardData> GetRewawrdData(const BossTableData& boss, double damagedHp, int clearCount);

  float BossRemainHp() const { return bossRemainHp.Value(); }
  void WhenDirectionAnimEnd() { direciontEnd = true; }
  // Leaves Fight once; later calls are ignored.
  void SetState(ContentsState state);
  engine::Routine ModeTimer() override;
  void TimerEnd() override { SetState(ContentsState::TimerEnd); }

 protected:
  void Start() override;
  void PreloadFight(engine::Renderer& renderer) override;

 private:
  void WhenStateChanged(ContentsState state);
  engine::Routine IntroRoutine();
};

}  // namespace mageborn
