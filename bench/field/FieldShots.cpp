// Pictures of the field's HUD to look at: the first, a middle and the last map, on arrival from
// either side, with the potion chooser open and with the log expanded.
//   mageborn-field-shots OUTDIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FieldRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/hud/UiQuickButtons.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SystemMessage.h"
#include "game/modes/GameManager.h"

// Each map gives up to three pictures, named after it: map0-left.png, map0-open.png and
// map0-right.png. A missing OUTDIR returns 2, sheets that fail to load return 1.
int main(int argc, char** argv) {
  using namespace mageborn;
  FieldRig::QuietProcess();
  if (argc < 2) {
    std::fputs("usage: mageborn-field-shots OUTDIR\n", stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  if (!FieldRig::LoadSheets()) return 1;
  const int last = static_cast<int>(TableManager::Instance().StageMapTable().dataArray.size()) - 1;
  FieldRig rig(true, 0, "field-shots");
  // With 10 maps this visits 0, 4 and 9; with two, the middle is 0 again and its pictures are
  // written over.
  for (int map : {0, last / 2, last}) {
    const std::string tag = "map" + std::to_string(map);
    rig.MoveTo(map);
    // At 60 steps a second, four seconds for the arrival to play out before the picture.
    rig.engine().StepFrames(240);
    rig.Shot((out / (tag + "-left.png")).string());
    SystemMessage::Instance().SetMessage("전투 기록 한 줄");
    SystemMessage::Instance().SetMessage("전투 기록 두 줄: 골드를 얻었습니다");
    SystemMessage::Instance().OnClickExpandButton();
    UiQuickButtons::Instance().ShowSelectPopup();
    rig.engine().StepFrames(30);
    rig.Shot((out / (tag + "-open.png")).string());
    UiQuickButtons::Instance().selectPopup->SetActive(false);
    SystemMessage::Instance().OnClickExpandButton();
    // Going on to the next map and back brings the player in from the other side: for map 4, to 5
    // and back. The last map has no next one, so it gets no right picture.
    if (map < last) {
      GameManager::Instance().MoveMapByIdx(map + 1);
      rig.engine().StepFrames(4);
      GameManager::Instance().LoadBackScene();
      rig.engine().StepFrames(120);
      rig.Shot((out / (tag + "-right.png")).string());
    }
  }
  return 0;
}
