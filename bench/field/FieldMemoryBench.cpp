// Resident memory of the rendered field across map reloads: the field is entered, then maps are
// reloaded one after the other (cycling over every map, a few seconds of auto-hunt on each), and
// the resident size and the engine's own counts are printed every ten reloads. The hunt goes on as a
// player keeps it going (HuntKeeper): after a fall the popup is confirmed and auto-hunt pressed again.
//   mageborn-field-memory [RELOADS=100] [SECONDS_PER_MAP=5]
// An hour in the field: mageborn-field-memory 1 3600
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FieldRig.h"
#include "HuntKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/battle/auto/AutoManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace {

// A size line of /proc/self/status ("VmRSS:", "RssAnon:"), in MB.
double StatusMegabytes(const std::string& line) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == line) {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

// The whole resident size, and its anonymous part (heap, pixels, sounds): the mapped files (the
// program, fonts) in the rest are what the system may drop and read back under pressure.
double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }
double AnonymousMegabytes() { return StatusMegabytes("RssAnon:"); }

}  // namespace

int main(int argc, char** argv) {
  using namespace mageborn;
  FieldRig::QuietProcess();
  const int reloads = argc > 1 ? std::atoi(argv[1]) : 100;
  const int secondsPerMap = argc > 2 ? std::atoi(argv[2]) : 5;
  if (!FieldRig::LoadSheets()) return 1;
  const int maps = static_cast<int>(TableManager::Instance().StageMapTable().dataArray.size());
  std::printf("before the field: %.1f MB\n", ResidentMegabytes());
  FieldRig rig(true, 0, "field-memory");
  auto& engine = rig.engine();
  HuntKeeper keeper(engine);
  auto hunt = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      engine.StepFrames(1);
      keeper.AfterFrame();
    }
  };
  auto counts = [&](const char* label, int reload) {
    const FieldRig::Counts c = rig.counts();
    std::printf(
        "%-7s %4d  rss %7.1f MB (anon %6.1f)  objects %5zu  components %6zu  textures %4zu (%5.1f Mpx)  texts %4zu  pictures %5zu (%4.1f Mpx)  level %d  falls %d\n",
        label, reload, ResidentMegabytes(), AnonymousMegabytes(), c.objects, c.components, c.textures,
        c.texturePixels / 1e6, c.texts, c.pictures, c.picturePixels / 1e6,
        static_cast<int>(DatabaseManager::Instance().statusTable.Value(StatusTable::Level)), keeper.popupsConfirmed());
  };
  engine.StepFrames(60);
  counts("start", 0);
  for (int i = 1; i <= reloads; ++i) {
    rig.MoveTo(i % maps);
    AutoManager::Instance().SetAuto(true);
    // A long stay (an hour on one map) reports every five game minutes.
    for (int s = 0; s < secondsPerMap; s += 300) {
      hunt(60 * std::min(300, secondsPerMap - s));
      if (secondsPerMap > 300) counts("minute", (s + std::min(300, secondsPerMap - s)) / 60);
    }
    if (i % 10 == 0 || i == 1) counts("reload", i);
  }
  return 0;
}
