// Frame times of the rendered field under auto-hunt: a new player hunts on one map for a number
// of game minutes at 60 frames a second, drawn by the software renderer off-screen. A fall is
// confirmed and auto-hunt pressed again as a player would, so the whole run hunts. Prints the
// median, p95, p99 and max of each frame's wall time and of the main thread's CPU time, each
// frame against the median of the two seconds around it, the frames over 33 ms, the slowest
// frames with what they did, the frames by how many texts they set, and every picture, font or
// sound read from disk after the map had loaded (there should be none).
// By default the frames run back to back, so the times are the frames' work. "paced" runs the
// windowed game's own loop in real time instead (each step the time since the last frame, then
// the wait for the frame rate's slot) and adds the gaps between presents: what a player sees.
//   mageborn-field-pacing [GAME_MINUTES=10] [MAP=0] [headless|paced]
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FieldRig.h"
#include "FrameStats.h"
#include "HuntKeeper.h"
#include "engine/app/FrameLimiter.h"
#include "engine/core/DiskReads.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "game/battle/auto/AutoManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/modes/GameManager.h"

using mageborn::Percentile;
using mageborn::ThreadCpuMs;

namespace {

struct Frame {
  int index;
  long long startNs;  // steady clock (CLOCK_MONOTONIC), to line frames up with a profiler's samples
  long long endNs;
  double wallMs;
  double cpuMs;
  int texts;     // texts set into pixels
  long objects;  // objects made (or gone, negative)
  int level;
  double systemMs;
  int draws;  // primitives drawn
  long minorFaults;
  long majorFaults;
  double presentGapMs;  // since the frame before's present (paced runs)
  bool hunting;
};

// The main thread's time in the kernel and its page faults so far: faults (a large block mapped
// afresh each frame) and reclaim under memory pressure land here, not in the game's own work.
struct KernelSide {
  double systemMs;
  long minorFaults;
  long majorFaults;
};
KernelSide ThreadKernelSide() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return {static_cast<double>(u.ru_stime.tv_sec) * 1e3 + static_cast<double>(u.ru_stime.tv_usec) / 1e3, u.ru_minflt,
          u.ru_majflt};
}

void Summary(const char* what, const std::vector<double>& v) {
  const double median = Percentile(v, 0.5);
  const double p99 = Percentile(v, 0.99);
  const long over33 = std::count_if(v.begin(), v.end(), [](double t) { return t > 33.0; });
  const long over50 = std::count_if(v.begin(), v.end(), [](double t) { return t > 50.0; });
  std::printf("%-10s median %6.2f  p95 %6.2f  p99 %6.2f  max %7.2f ms   p99/median %.2f   >33 ms %ld   >50 ms %ld\n",
              what, median, Percentile(v, 0.95), p99, *std::max_element(v.begin(), v.end()),
              median > 0 ? p99 / median : 0, over33, over50);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mageborn;
  FieldRig::QuietProcess();
  const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;
  const int map = argc > 2 ? std::atoi(argv[2]) : 0;
  if (!FieldRig::LoadSheets()) return 1;
  const std::string mode = argc > 3 ? argv[3] : "";
  const bool rendered = mode != "headless";
  const bool paced = mode == "paced";
  const auto firstLoad = std::chrono::steady_clock::now();
  FieldRig rig(rendered, map, "field-pacing");
  engine::Engine& engine = rig.engine();
  engine::Renderer& renderer = engine.module<engine::RenderModule>()->renderer();
  engine.StepFrames(2);
  std::printf("first load of the field (engine, sheets read before): %.1f ms wall\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstLoad).count());
  // The map loaded again as a portal or the stage board loads it: the frames from the request
  // to the field's first, each timed (the loading screen, then the field built, woken, started).
  for (int to : {map + 1, map}) {
    GameManager::Instance().MoveMapByIdx(to);
    std::printf("loading map %d, frame by frame (wall ms):", to);
    for (int i = 0; i < 8; ++i) {
      const auto w0 = std::chrono::steady_clock::now();
      engine.StepFrames(1);
      std::printf(" %.1f", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
    }
    std::printf("\n");
  }
  AutoManager::Instance().SetAuto(true);
  HuntKeeper keeper(engine);
  // From here on the map is loaded: whatever is still read from disk is read mid-play.
  engine::DiskReads::Watch late;
  std::vector<int> lateFrames;  // the frame of each read, in order

  const int frames = static_cast<int>(minutes * 60 * 60);
  const double seconds = minutes * 60;
  // What the field holds at the end of each game minute: a frame costing more later would show
  // here as something piling up.
  constexpr int kFramesPerMinute = 3600;
  std::vector<FieldRig::Counts> held;
  std::vector<Frame> log;
  log.reserve(static_cast<size_t>(frames) + 600);
  long objects = static_cast<long>(rig.counts().objects);
  const double cpuStart = ThreadCpuMs();
  const auto wallStart = std::chrono::steady_clock::now();
  auto& render = *engine.module<engine::RenderModule>();
  engine::FrameLimiter limiter;
  limiter.BeginFrame();
  auto lastPresent = render.lastPresent();
  // Unpaced: a fixed number of 1/60 s steps. Paced: real time, however many frames it holds.
  for (int i = 0;
       paced ? std::chrono::steady_clock::now() - wallStart < std::chrono::duration<double>(seconds) : i < frames;
       ++i) {
    const double c0 = ThreadCpuMs();
    const KernelSide k0 = ThreadKernelSide();
    const auto w0 = std::chrono::steady_clock::now();
    if (paced) {
      const double dt = limiter.BeginFrame();
      engine.input().BeginFrame();
      engine.Frame(dt);
    } else {
      engine.StepFrames(1);
    }
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
    const double cpuMs = ThreadCpuMs() - c0;
    const KernelSide k1 = ThreadKernelSide();
    const double gap = std::chrono::duration<double, std::milli>(render.lastPresent() - lastPresent).count();
    lastPresent = render.lastPresent();
    const bool hunting = keeper.hunting();
    keeper.AfterFrame();
    lateFrames.resize(late.reads().size(), i);
    const long now = static_cast<long>(rig.counts().objects);
    const int level = static_cast<int>(DatabaseManager::Instance().statusTable.Value(StatusTable::Level));
    const auto ns = [](auto t) {
      return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
    };
    log.push_back({i, ns(w0), ns(w0) + static_cast<long long>(wall * 1e6), wall, cpuMs, renderer.stats().textRasterized,
                   now - objects, level, k1.systemMs - k0.systemMs, renderer.stats().drawCalls,
                   k1.minorFaults - k0.minorFaults, k1.majorFaults - k0.majorFaults, gap, hunting});
    objects = now;
    if ((i + 1) % kFramesPerMinute == 0) held.push_back(rig.counts());
    if (paced) limiter.WaitForSlot(engine.time().targetFrameRate());
  }
  const double wallTotal = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpuTotal = (ThreadCpuMs() - cpuStart) / 1e3;

  std::vector<double> wall, cpu;
  for (const Frame& f : log) {
    wall.push_back(f.wallMs);
    cpu.push_back(f.cpuMs);
  }
  const long notHunting = std::count_if(log.begin(), log.end(), [](const Frame& f) { return !f.hunting; });
  std::printf("%zu frames (%.1f game minutes%s) on map %d: %.1f s wall, %.1f s main-thread CPU, level %d at the end\n",
              log.size(), minutes, paced ? ", paced in real time" : "", map, wallTotal, cpuTotal,
              log.empty() ? 0 : log.back().level);
  std::printf("hunting in %ld of them; popups confirmed (falls) %d, auto-hunt pressed again %d\n",
              static_cast<long>(log.size()) - notHunting, keeper.popupsConfirmed(), keeper.autoRestarts());
  if (paced) {
    // The first gap is from the load's last present; the rest are the player's frames.
    std::vector<double> gaps;
    for (size_t i = 1; i < log.size(); ++i) gaps.push_back(log[i].presentGapMs);
    const long missed = std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 1.5 * 1000.0 / 60; });
    std::printf("between presents, the frame times a player sees (60 a second is 16.67 ms; slots missed %ld):\n",
                missed);
    Summary("presented", gaps);
    std::printf("each frame's work in the paced run (from its start to its end, the wait left out):\n");
  }
  Summary("wall", wall);
  Summary("thread CPU", cpu);
  // Other work on the machine comes and goes in stretches of seconds and moves whole stretches
  // of frames together; each frame against the median of the two seconds around it shows the
  // game's own unevenness apart from that drift.
  {
    constexpr size_t kAround = 60;
    std::vector<double> local;
    local.reserve(cpu.size());
    std::vector<double> window;
    for (size_t i = 0; i < cpu.size(); ++i) {
      const size_t lo = i > kAround ? i - kAround : 0;
      const size_t hi = std::min(cpu.size(), i + kAround + 1);
      window.assign(cpu.begin() + static_cast<long>(lo), cpu.begin() + static_cast<long>(hi));
      std::nth_element(window.begin(), window.begin() + static_cast<long>(window.size() / 2), window.end());
      const double median = window[window.size() / 2];
      if (median > 0) local.push_back(cpu[i] / median);
    }
    std::printf("thread CPU over the median of its 2 s: p95 %.2f  p99 %.2f  max %.2f\n", Percentile(local, 0.95),
                Percentile(local, 0.99), local.empty() ? 0 : *std::max_element(local.begin(), local.end()));
  }
  // The frame's work changes as the player grows (more monsters killed at once, more numbers and
  // effects): each game minute's median, what it drew and what the field held at its end show
  // that drift apart from single hitches.
  std::printf(
      "by game minute: CPU median ms, draws a frame, levels, texts set, minor faults a frame, then held at its end: objects, components, set texts, cached pictures\n");
  for (size_t m = 0; m * kFramesPerMinute < log.size(); ++m) {
    const size_t from = m * kFramesPerMinute;
    const size_t to = std::min(log.size(), from + kFramesPerMinute);
    std::vector<double> minute(cpu.begin() + static_cast<long>(from), cpu.begin() + static_cast<long>(to));
    double draws = 0;
    long texts = 0, faults = 0;
    for (size_t i = from; i < to; ++i) {
      draws += log[i].draws;
      texts += log[i].texts;
      faults += log[i].minorFaults + log[i].majorFaults;
    }
    const double span = static_cast<double>(to - from);
    std::printf("  %2zu  %5.2f  %4.0f  %d-%d  %5ld  %6.2f", m + 1, Percentile(minute, 0.5), draws / span,
                log[from].level, log[to - 1].level, texts, static_cast<double>(faults) / span);
    if (m < held.size())
      std::printf("  %5zu %6zu %5zu %5zu", held[m].objects, held[m].components, held[m].texts, held[m].pictures);
    std::printf("\n");
  }
  std::vector<Frame> slowest = log;
  std::sort(slowest.begin(), slowest.end(), [](const Frame& a, const Frame& b) { return a.cpuMs > b.cpuMs; });
  std::printf(
      "slowest frames by CPU: frame  cpu ms (kernel)  wall ms  texts set  objects made  level  draws  faults\n");
  for (size_t i = 0; i < std::min<size_t>(12, slowest.size()); ++i) {
    const Frame& f = slowest[i];
    std::printf("  %6d %7.2f (%6.2f) %8.2f %10d %13ld %6d %6d %7ld\n", f.index, f.cpuMs, f.systemMs, f.wallMs, f.texts,
                f.objects, f.level, f.draws, f.minorFaults + f.majorFaults);
  }
  // Setting a text into pixels is the one thing the slowest frames share: the frames by how
  // many texts they set.
  std::printf("frames by texts set: texts  frames  CPU median  p99\n");
  for (int n = 0; n <= 6; ++n) {
    std::vector<double> some;
    for (const Frame& f : log) {
      if (f.texts == n || (n == 6 && f.texts > 6)) some.push_back(f.cpuMs);
    }
    if (!some.empty())
      std::printf("  %s%d %7zu %9.2f %7.2f\n", n == 6 ? ">=" : "  ", n, some.size(), Percentile(some, 0.5),
                  Percentile(some, 0.99));
  }
  // What the slowest hundredth of the frames draws against the rest.
  {
    double slowDraws = 0, allDraws = 0;
    const size_t top = std::max<size_t>(1, slowest.size() / 100);
    for (size_t i = 0; i < slowest.size(); ++i) (i < top ? slowDraws : allDraws) += slowest[i].draws;
    std::printf("draws per frame: slowest 1%% %.0f, the rest %.0f\n", slowDraws / static_cast<double>(top),
                allDraws / static_cast<double>(std::max<size_t>(1, slowest.size() - top)));
  }
  // Every frame's span and what it did, for a profile recorded on the same clock
  // (perf record -k CLOCK_MONOTONIC): FIELD_PACING_FRAMES=file.
  if (const char* path = std::getenv("FIELD_PACING_FRAMES")) {
    if (FILE* out = std::fopen(path, "w")) {
      for (const Frame& f : log)
        std::fprintf(out, "%d %lld %lld %.3f %d %d %d %ld %.3f\n", f.index, f.startNs, f.endNs, f.cpuMs, f.texts,
                     f.draws, f.level, f.minorFaults + f.majorFaults, f.presentGapMs);
      std::fclose(out);
    }
  }
  const std::vector<std::string> reads = late.reads();
  std::printf("read from disk after the map loaded: %zu\n", reads.size());
  for (size_t i = 0; i < std::min<size_t>(40, reads.size()); ++i)
    std::printf("  frame %6d  %s\n", lateFrames[i], reads[i].c_str());
  AutoManager::Instance().SetAuto(false);
  return 0;
}
