/*
 * Turns each move into one sequence: set the mode, refresh the stage row if the goal is a field,
 * then announce the change and load the loading scene. SetMapData prefers the stored "LastMap"
 * over the index in memory. A move therefore sets currentMapIdx first and relies on the
 * subscription made in Start to store it before SetMapData reads it back.
 */
#include "game/modes/GameManager.h"
#include "game/data/player/TutorialProgress.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/SettingData.h"

namespace mageborn {

namespace {
constexpr const char* kFrameRateOptionKey = "FrameRateOption";
constexpr int kDefaultFrameRateOption = 2;
}  // namespace

void GameManager::Awake() {
  SingletonComponent<GameManager>::Awake();
  // First-run settings: the frame-rate key gets its default when missing.
  auto& prefs = engine().preferences();
  if (!prefs.HasKey(kFrameRateOptionKey)) prefs.SetInt(kFrameRateOptionKey, kDefaultFrameRateOption);
}

void GameManager::Start() {
  Own(currentMapIdx.SubscribeChanges([](const int& value) {
    // Changes only: the first value is the one just read from "LastMap".
    if (!DatabaseManager::IsInstance()) return;
    DatabaseManager::Instance().userInfoTable.UpData(UserInfoTable::LastMap, static_cast<float>(value), false);
  }));
  InitGame();
  if (SettingData::IsInstance()) {
    BindFrameRateOption(SettingData::Instance().FrameRateOption);
  } else {
    SetFrameRate(engine().preferences().GetInt(kFrameRateOptionKey, kDefaultFrameRateOption));
  }
}

void GameManager::BindFrameRateOption(engine::Observable<int>& option) {
  // Subscribe also delivers the value the option has now, so the frame rate is applied at once and
  // not just at the next change.
  Own(option.Subscribe([this](const int& value) { SetFrameRate(value); }));
}

void GameManager::InitGame() {
  // The screen never sleeps on a phone; on the desktop there is nothing to keep awake.
  time().SetTargetFrameRate(60);
}

// Steps of 15 from 30: option 0 gives 30, 1 gives 45 and the default 2 gives 60.
void GameManager::SetFrameRate(int option) { time().SetTargetFrameRate(30 + 15 * option); }

bool GameManager::IsLastScene() const {
  // Without the sheet there is no known next map, so the answer is yes and LoadNextScene stays
  // where it is.
  if (!TableManager::IsInstance()) return true;
  return currentMapIdx.Value() + 1 == static_cast<int>(TableManager::Instance().StageMapTable().dataArray.size());
}

std::vector<EnemyTableData> GameManager::GetEnemyTableData() const {
  std::vector<EnemyTableData> out;
  if (!TableManager::IsInstance()) return out;
  const auto& enemies = TableManager::Instance().EnemyData();
  // An id without a row is skipped, so the result holds up to two rows; the same id in both places
  // gives its row twice.
  for (int id : {CurrentStageData.monsterid1, CurrentStageData.monsterid2}) {
    if (const EnemyTableData* row = enemies.Find(id)) out.push_back(*row);
  }
  return out;
}

void GameManager::SetMapData() {
  int last = currentMapIdx.Value();
  if (DatabaseManager::IsInstance())
    last = static_cast<int>(DatabaseManager::Instance().userInfoTable.Value(UserInfoTable::LastMap));
  currentMapIdx.Set(last);
  if (TableManager::IsInstance()) {
    const auto& maps = TableManager::Instance().StageMapData();
    // When the row is missing, CurrentStageData keeps its previous content, and the theme path
    // below follows that.
    if (const StageMapData* row = maps.Find(last)) {
      CurrentStageData = *row;
    } else {
      engine::Log::Error("Stage map {} is not in the sheet", last);
    }
  }
  MapThemaInfo = "MapThema/" + std::to_string(CurrentStageData.mapthema);
}

void GameManager::LoadNormalField() {
  contentsType = ContentsType::NormalField;
  SetMapData();
  ChangeScene();
}

void GameManager::LoadNextScene() {
  initPlayerPortalPosit = InitPlayerPortalPosit::Left;
  if (IsLastScene()) return;
  currentMapIdx.Set(currentMapIdx.Value() + 1);
  contentsType = ContentsType::NormalField;
  SetMapData();
  ChangeScene();
}

void GameManager::LoadBackScene() {
  initPlayerPortalPosit = InitPlayerPortalPosit::Right;
  if (IsFirstScene()) return;
  currentMapIdx.Set(currentMapIdx.Value() - 1);
  contentsType = ContentsType::NormalField;
  SetMapData();
  ChangeScene();
}

void GameManager::MoveMapByIdx(int index) {
  currentMapIdx.Set(index);
  contentsType = ContentsType::NormalField;
  SetMapData();
  ChangeScene();
}

// The map index is left alone, so LoadNormalField later returns the player to the map they came
// from.
void GameManager::LoadContents(ContentsType type) {
  if (type != ContentsType::NormalField) {
    initPlayerPortalPosit = InitPlayerPortalPosit::Left;
    // Counted on entry, whatever the outcome of the attempt.
    if (type == ContentsType::BonusDefense && DatabaseManager::IsInstance()) {
      DatabaseManager::Instance().UpdateDailyMission(DailyMissionKey::ClearBonusDungeon, 1);
    }
  }
  contentsType = type;
  ChangeScene();
}

void GameManager::ChangeScene() {
  whenSceneChanged.Emit();
  // Index 0 is the first map, so reaching any other field map completes the tutorial's move step.
  if (contentsType == ContentsType::NormalField && currentMapIdx.Value() != 0) {
    TutorialProgress::SetClear(TutorialStep::_1_MoveField);
  }
  engine().scenes().LoadScene(kLoadingSceneIndex);
}

}  // namespace mageborn
