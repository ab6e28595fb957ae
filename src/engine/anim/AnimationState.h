#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace mageborn::engine {

class Animation;
class Skeleton;
class SkeletonData;

// Plays animations on numbered tracks; higher tracks are applied later and override the keys
// they share with lower ones. Each track has a queue, e.g. "attack" once, then "Idle" looping.
class AnimationState {
 public:
  using CompleteCallback = std::function<void(int track, const std::string& animation)>;

  struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;   // time into the animation, unwrapped
    float delay = 0;  // for queued entries: extra seconds after the previous one ends
    float timeScale = 1;
    bool completed = false;       // a one-shot that reached its end (holds its last pose)
    CompleteCallback onComplete;  // this entry only
  };

  explicit AnimationState(const SkeletonData& data) : data_(&data) {}

  // Returned entries may be adjusted (time scale, callback) until the state is next changed or
  // updated.
  // Replaces what the track plays and clears its queue. Nullptr for an unknown name.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  // Queues an animation that starts when the current one completes (a looping one at the end of
  // its current loop) plus `delay` seconds. Starts at once on an empty track.
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();

  const TrackEntry* Current(int track) const;
  // Name of what the track plays, empty when nothing.
  std::string CurrentName(int track) const;

  // Advances every track; fires completion callbacks (entry, then the state's) once per loop or
  // once at the end of a one-shot, and moves queued entries in.
  void Update(float dt);
  // Poses the skeleton: setup pose first, then each track in order.
  void Apply(Skeleton& skeleton) const;

  CompleteCallback onComplete;
  float timeScale = 1;

 private:
  struct Track {
    bool active = false;
    TrackEntry current;
    std::deque<TrackEntry> queue;
    float nextStart = 0;  // current.time at which queue.front() takes over
  };
  struct Completion {
    int track;
    CompleteCallback entryCallback;
    std::string animation;
  };
  Track& TrackAt(int track);
  void UpdateTrack(int index, Track& track, float dt, std::vector<Completion>& out);

  const SkeletonData* data_;
  std::vector<Track> tracks_;
};

}  // namespace mageborn::engine
