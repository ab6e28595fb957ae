// Cost of the equipment screens, headless: the first open of the bag (every weapon and magic
// book row) and of the shop, the magic-book list and an item's details opened in the bag, and
// the frames of a summon of 10 and of 30 (the largest offer) while they are revealed: the
// slowest and the mean CPU per frame, and how many writes each draw made.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/battle/FieldSession.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/equipment/UiEnventoryBoard.h"
#include "game/screens/equipment/UiGachaPanel.h"
#include "game/screens/equipment/UiGachaResultView.h"
#include "game/screens/equipment/UiInventoryWeaponView.h"
#include "game/screens/equipment/UiShopScreen.h"
#include "game/screens/shell/FieldShell.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/UiMainMenu.h"

namespace {

using namespace mageborn;

double CpuMs() { return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

}  // namespace

int main() {
  engine::Log::SetMinimumLevel(engine::Log::Level::Error);
  const DataCheckReport report = TableManager::LoadInstance(MAGEBORN_ASSET_DIR);
  if (!report.Ok()) {
    std::fputs(report.ToString().c_str(), stderr);
    return 1;
  }
  engine::EngineOptions options;
  options.headless = true;
  options.assetRoots = {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR};
  options.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-equipment-bench.json";
  // Gone after the engine's last save.
  struct RemovedAtEnd {
    std::filesystem::path file;
    ~RemovedAtEnd() {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
  } preferences{options.preferencesFile};
  engine::Engine engine(options);
  FieldSession session(engine, 0);
  DatabaseManager& db = DatabaseManager::Instance();
  db.weaponTable.Initialize();
  db.magicBookTable.Initialize();
  engine.scenes().Register(2, {"Field", {[](engine::Scene& s) { FieldShell::Build(s); }}});
  engine.scenes().LoadScene(2);
  engine.StepFrames(120);
  UiMainMenu* menu = engine.scenes().activeScene()->FindObjectOfType<UiMainMenu>();
  for (const char* label : {"가방", "상점"}) {
    MainTabButtons* button = menu->Find(label);
    const double start = CpuMs();
    button->OnClickButton();
    engine.StepFrames(1);
    std::printf("first open %-6s %8.2f ms\n", label, CpuMs() - start);
    if (std::string(label) != "가방") continue;
    // The bag's other list and a cell's details, each the press and the frame that shows it.
    auto* bag = engine.scenes().activeScene()->FindObjectOfType<UiEnventoryBoard>();
    auto timed = [&](const char* what, auto press) {
      const double at = CpuMs();
      press();
      engine.StepFrames(1);
      std::printf("%-28s %8.2f ms\n", what, CpuMs() - at);
      engine.StepFrames(2);
    };
    timed("magic-book list (tab)", [&] { bag->OnSelectTab(1); });
    timed("a magic book's details",
          [&] { bag->OnClickWeaponView(nullptr, bag->magicBookViewContainer.back()->magicBookData); });
    timed("weapon list (tab)", [&] { bag->OnSelectTab(0); });
    timed("a weapon's details", [&] { bag->OnClickWeaponView(bag->weaponViewContainer.back()->weaponData, nullptr); });
    button->popupObject->SetActive(false);
    engine.StepFrames(1);
  }
  auto* shop = engine.scenes().activeScene()->FindObjectOfType<UiShopScreen>();
  db.goodsTable.SetLocal(GoodsTable::BlueStone, 100000);
  engine.StepFrames(10);
  const struct { int offer, count; } summons[] = {{1, 10}, {2, 30}};
  for (const auto& summon : summons) {
    const int writesBefore = session.transactionCount();
    shop->weaponGacha->OnClickOpenButton(summon.offer);
    // The write answers from the send queue's thread; the reveal starts on the frame after.
    double answerFrame = 0;
    for (int i = 0; i < 2000 && !shop->resultView->rootObject->activeSelf(); ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      const double start = CpuMs();
      engine.StepFrames(1);
      answerFrame = CpuMs() - start;
    }
    double worst = 0, total = 0;
    int frames = 0;
    while (shop->resultView->state == 0 && frames < 600) {
      const double start = CpuMs();
      engine.StepFrames(1);
      const double ms = CpuMs() - start;
      worst = std::max(worst, ms);
      total += ms;
      ++frames;
    }
    std::printf(
        "summon of %d: frame that shows it %.3f ms; %d reveal frames, slowest %.3f ms, mean %.3f ms; writes %d\n",
        summon.count, answerFrame, frames, worst, frames > 0 ? total / frames : 0.0,
        session.transactionCount() - writesBefore);
    shop->resultView->Close();
    engine.StepFrames(5);
  }
  return 0;
}
