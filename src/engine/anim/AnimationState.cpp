/*
 * Runs the clock of each track and decides which animation it plays, leaving the evaluation of
 * keys to Animation. Update advances the clocks, collects completions and moves queued entries in;
 * Apply changes no track and only writes the skeleton. An entry's time stays unwrapped, because
 * loop counting and the hand-over to the next entry compare it with multiples of the duration, and
 * it is wrapped or clamped only in Apply.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace mageborn::engine {
namespace {

// Time on the current entry's clock at which a queued entry takes over.
float StartTimeAfter(const AnimationState::TrackEntry& current, float delay) {
  float d = current.animation ? current.animation->duration : 0.0f;
  // Without a duration there is no end to wait for, and the division below would be by zero.
  if (d <= 0) return current.time + delay;
  // Lets the loop under way finish: duration 2, time 3 and delay 0.5 give (1 + 1) * 2 + 0.5 = 4.5.
  if (current.loop) return (std::floor(current.time / d) + 1.0f) * d + delay;
  // A one-shot that ended earlier hands over counting from now: duration 1, time 3 and delay 0.5
  // give 3.5, not 1.5.
  return std::max(d, current.time) + delay;
}

}  // namespace

AnimationState::Track& AnimationState::TrackAt(int track) {
  if (track < 0) track = 0;
  // Growing the vector can move the tracks, which leaves entry pointers handed out earlier
  // dangling.
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

AnimationState::TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const Animation* anim = data_->FindAnimation(name);
  // Checked before the track is touched, so an unknown name leaves the current animation and the
  // queue as they were.
  if (!anim) return nullptr;
  Track& t = TrackAt(track);
  t.queue.clear();
  t.current = TrackEntry{};
  t.current.animation = anim;
  t.current.loop = loop;
  t.active = true;
  return &t.current;
}

AnimationState::TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  Track& t = TrackAt(track);
  if (!t.active) {
    TrackEntry* e = SetAnimation(track, name, loop);
    // The delay becomes a negative clock. With a delay of 0.5 the entry starts at -0.5, and Apply
    // shows its pose at time 0 until the clock passes zero.
    if (e) e->time = -std::max(0.0f, delay);
    return e;
  }
  const Animation* anim = data_->FindAnimation(name);
  if (!anim) return nullptr;
  TrackEntry e;
  e.animation = anim;
  e.loop = loop;
  e.delay = delay;
  t.queue.push_back(std::move(e));
  // Only the front entry needs a start time, since it depends on the entry playing before it.
  // Later ones get theirs in UpdateTrack when they reach the front.
  if (t.queue.size() == 1) t.nextStart = StartTimeAfter(t.current, delay);
  return &t.queue.back();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  tracks_[static_cast<size_t>(track)] = Track{};
}

void AnimationState::ClearTracks() { tracks_.clear(); }

const AnimationState::TrackEntry* AnimationState::Current(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  const Track& t = tracks_[static_cast<size_t>(track)];
  return t.active ? &t.current : nullptr;
}

std::string AnimationState::CurrentName(int track) const {
  const TrackEntry* e = Current(track);
  return e && e->animation ? e->animation->name : std::string();
}

void AnimationState::UpdateTrack(int index, Track& track, float dt, std::vector<Completion>& out) {
  if (!track.active) return;
  TrackEntry& cur = track.current;
  float prev = cur.time;
  cur.time += dt * cur.timeScale;
  float d = cur.animation->duration;
  // A negative time is a start delay: nothing has played yet.
  if (cur.time >= 0) {
    if (cur.loop && d > 0) {
      // Counts the loop ends crossed in this step: with duration 1, going from 0.9 to 2.1 gives 2
      // - 0 = 2. A clock that was still negative counts from loop 0, so the end of the delay is
      // not taken for a finished loop.
      float before = prev < 0 ? 0.0f : std::floor(prev / d);
      int loops = static_cast<int>(std::floor(cur.time / d) - before);
      for (int i = 0; i < std::min(loops, 8); ++i) out.push_back({index, cur.onComplete, cur.animation->name});
    } else if (!cur.loop && !cur.completed && cur.time >= d) {
      // The clock of a one-shot keeps running past its end, so this flag is what limits it to one
      // completion.
      cur.completed = true;
      out.push_back({index, cur.onComplete, cur.animation->name});
    }
  }
  if (!track.queue.empty() && cur.time >= track.nextStart) {
    // The time past the hand-over point goes to the next entry, so a coarse step does not delay
    // it: a start at 2 and a clock of 2.1 begin it at 0.1.
    float leftover = cur.time - track.nextStart;
    TrackEntry next = std::move(track.queue.front());
    track.queue.pop_front();
    next.time = leftover;
    track.current = std::move(next);
    if (!track.queue.empty()) track.nextStart = StartTimeAfter(track.current, track.queue.front().delay);
  }
}

void AnimationState::Update(float dt) {
  std::vector<Completion> completions;
  float scaled = dt * timeScale;
  for (size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(static_cast<int>(i), tracks_[i], scaled, completions);
  // Fired after every track moved on, so a callback may set a new animation safely.
  for (const Completion& c : completions) {
    if (c.entryCallback) c.entryCallback(c.track, c.animation);
    if (onComplete) onComplete(c.track, c.animation);
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // Animations write only what they key, so without this reset, parts posed by an earlier
  // animation would stay that way.
  skeleton.SetToSetupPose();
  for (const Track& t : tracks_) {
    if (!t.active || !t.current.animation) continue;
    const Animation& anim = *t.current.animation;
    float time = std::max(0.0f, t.current.time);
    if (anim.duration > 0) time = t.current.loop ? std::fmod(time, anim.duration) : std::min(time, anim.duration);
    anim.Apply(skeleton, time);
  }
}

}  // namespace mageborn::engine
