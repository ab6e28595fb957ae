#pragma once

#include <string>
#include <vector>

#include "engine/reactive/Observable.h"
#include "engine/reactive/Signal.h"
#include "game/data/sheets/EnemyTableData.h"
#include "game/data/sheets/StageMapData.h"
#include "game/framework/GameTypes.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

enum class InitPlayerPortalPosit : int32_t { Left = 0, Right = 1 };

// Where the player is: the field map, the play mode, the entry side and the boss. Every move
// goes through here and ends in the same change: the loading scene, which opens the field.
class GameManager : public SingletonComponent<GameManager> {
 public:
  static constexpr int kLoadingSceneIndex = 1;
  static constexpr int kFieldSceneIndex = 2;

  engine::Observable<int> currentMapIdx{0};
  StageMapData CurrentStageData;
  // The resource path of the current map's theme ("MapThema/<n>").
  std::string MapThemaInfo;
  ContentsType contentsType = ContentsType::NormalField;
  InitPlayerPortalPosit initPlayerPortalPosit = InitPlayerPortalPosit::Left;
  int bossId = 0;
  // A change begins: emitted before anything else of the change, the loading scene included
  // (auto-hunt stops, the mail list refreshes).
  engine::Signal<> whenSceneChanged;
  // True until the first battle scene of the run has started: only that one begins from the
  // stats instead of the stored HP and MP.
  bool isFirstGame = true;
  // A key of the game's has been pressed this run: the field labels its controls from then on.
  bool keyboardUsed = false;

  bool IsNormalField() const { return contentsType == ContentsType::NormalField; }
  bool SpawnMagicStone() const { return IsNormalField(); }
  void SetBossId(int id) { bossId = id; }
  std::vector<EnemyTableData> GetEnemyTableData() const;
  bool IsFirstScene() const { return currentMapIdx.Value() == 0; }
  bool IsLastScene() const;

  void LoadNormalField();
  void LoadNextScene();
  void LoadBackScene();
  void MoveMapByIdx(int index);
  void LoadContents(ContentsType type);
  void SetFrameRate(int option);
  void InitGame();
  // Follows a frame-rate option value (the settings own it; before they exist, the stored key).
  void BindFrameRateOption(engine::Observable<int>& option);

  void SetMapData();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ChangeScene();
};

}  // namespace mageborn
