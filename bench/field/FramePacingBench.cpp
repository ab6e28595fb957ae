// Frame times of the rendered field under auto-hunt: a new player hunts on one map for a number
// of game minutes at 60 frames a second, drawn by the software renderer off-screen. Prints the
// median, p95, p99 and max of each frame's wall time and of the main thread's CPU time, each
// frame against the median of the two seconds around it, the frames over 33 ms, the slowest
// frames with what they did, the frames by how many texts they set, and every picture, font or
// sound read from disk after the map had loaded (there should be none).
//   mageborn-field-pacing [GAME_MINUTES=10] [MAP=0] [headless]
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
};

// The main thread's time in the kernel so far: page faults and reclaim under memory pressure
// land here, not in the game's own work.
double ThreadSystemMs() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return static_cast<double>(u.ru_stime.tv_sec) * 1e3 + static_cast<double>(u.ru_stime.tv_usec) / 1e3;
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
  const bool rendered = !(argc > 3 && std::string(argv[3]) == "headless");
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
  // From here on the map is loaded: whatever is still read from disk is read mid-play.
  engine::DiskReads::Watch late;
  std::vector<int> lateFrames;  // the frame of each read, in order

  const int frames = static_cast<int>(minutes * 60 * 60);
  // What the field holds at the end of each game minute: a frame costing more later would show
  // here as something piling up.
  constexpr int kFramesPerMinute = 3600;
  std::vector<FieldRig::Counts> held;
  std::vector<Frame> log;
  log.reserve(static_cast<size_t>(frames));
  long objects = static_cast<long>(rig.counts().objects);
  const double cpuStart = ThreadCpuMs();
  const auto wallStart = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    const double c0 = ThreadCpuMs();
    const double s0 = ThreadSystemMs();
    const auto w0 = std::chrono::steady_clock::now();
    engine.StepFrames(1);
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
    lateFrames.resize(late.reads().size(), i);
    const long now = static_cast<long>(rig.counts().objects);
    const int level = static_cast<int>(DatabaseManager::Instance().statusTable.Value(StatusTable::Level));
    const auto ns = [](auto t) {
      return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
    };
    log.push_back({i, ns(w0), ns(w0) + static_cast<long long>(wall * 1e6), wall, ThreadCpuMs() - c0, renderer.stats().textRasterized, now - objects, level,
                   ThreadSystemMs() - s0, renderer.stats().drawCalls});
    objects = now;
    if ((i + 1) % kFramesPerMinute == 0) held.push_back(rig.counts());
  }
  const double wallTotal = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpuTotal = (ThreadCpuMs() - cpuStart) / 1e3;

  std::vector<double> wall, cpu;
  for (const Frame& f : log) {
    wall.push_back(f.wallMs);
    cpu.push_back(f.cpuMs);
  }
  std::printf("%d frames (%.1f game minutes) on map %d: %.1f s wall, %.1f s main-thread CPU, level %d at the end\n",
              frames, minutes, map, wallTotal, cpuTotal, log.empty() ? 0 : log.back().level);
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
  std::printf("by game minute: CPU median ms, draws a frame, levels, then held at its end: objects, components, set texts, cached pictures\n");
  for (size_t m = 0; m * kFramesPerMinute < log.size(); ++m) {
    const size_t from = m * kFramesPerMinute;
    const size_t to = std::min(log.size(), from + kFramesPerMinute);
    std::vector<double> minute(cpu.begin() + static_cast<long>(from), cpu.begin() + static_cast<long>(to));
    double draws = 0;
    for (size_t i = from; i < to; ++i) draws += log[i].draws;
    std::printf("  %2zu  %5.2f  %4.0f  %d-%d", m + 1, Percentile(minute, 0.5), draws / static_cast<double>(to - from),
                log[from].level, log[to - 1].level);
    if (m < held.size())
      std::printf("  %5zu %6zu %5zu %5zu", held[m].objects, held[m].components, held[m].texts, held[m].pictures);
    std::printf("\n");
  }
  std::vector<Frame> slowest = log;
  std::sort(slowest.begin(), slowest.end(), [](const Frame& a, const Frame& b) { return a.cpuMs > b.cpuMs; });
  std::printf("slowest frames by CPU: frame  cpu ms (kernel)  wall ms  texts set  objects made  level  draws\n");
  for (size_t i = 0; i < std::min<size_t>(12, slowest.size()); ++i) {
    const Frame& f = slowest[i];
    std::printf("  %6d %7.2f (%6.2f) %8.2f %10d %13ld %6d %6d\n", f.index, f.cpuMs, f.systemMs, f.wallMs, f.texts,
                f.objects, f.level, f.draws);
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
        std::fprintf(out, "%d %lld %lld %.3f %d %d %d\n", f.index, f.startNs, f.endNs, f.cpuMs, f.texts, f.draws, f.level);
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
