/*
 * Checks how AnimationState turns time into poses and completion events, using a small rig parsed
 * from JSON. Update advances the tracks and reports completions, and Apply then writes the pose
 * into the skeleton, so tests read bones and slots after calling both. The fixture records
 * completions as "track:name", and expected rotations are the setup value plus the keyed offset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace mageborn::engine {
namespace {

// Idle lasts 2 s by its duration; attack names none and ends with its last key at 0.5 s. attack
// keys translation and Idle does not, which lets tests tell the tracks apart.
const char* kRig = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1, "rotation": 10}],
  "slots": [{"name": "face", "bone": "body", "attachment": "calm"}],
  "skins": {"default": {"face": {"calm": {}, "angry": {}}}},
  "animations": {
    "Idle": {"duration": 2, "bones": {"body": {
      "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 20}, {"time": 2, "angle": 0}],
      "scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 1, "x": 2, "y": 3}]}}},
    "attack": {"bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 4, "y": 0}]}},
               "slots": {"face": {"attachment": [{"time": 0.25, "name": "angry"}],
                                   "color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.5, "color": "#000000ff"}]}}}
  }
})";

class AnimationStateTest : public ::testing::Test {
 protected:
  std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>(SkeletonData::Parse(kRig));
  Skeleton skeleton{data};
  AnimationState state{*data};
  std::vector<std::string> completed;

  void SetUp() override {
    state.onComplete = [this](int track, const std::string& name) {
      completed.push_back(std::to_string(track) + ":" + name);
    };
  }
  // Advances frame by frame, so the total may pass the given time by up to a frame. The small
  // margin absorbs tiny rounding errors in the sum.
  void StepTo(float seconds, float frame = 1.0f / 60.0f) {
    for (float t = 0; t + 1e-6f < seconds; t += frame) state.Update(frame);
  }
  const Skeleton::Bone& Body() {
    state.Apply(skeleton);
    return skeleton.Bones()[1];
  }
};

TEST_F(AnimationStateTest, InterpolatesLinearAndSteppedKeysAtAndBetweenKeys) {
  state.SetAnimation(0, "Idle", true);
  struct Case {
    float dt;        // advance by this much, cumulatively
    float rotation;  // setup 10 + keyed offset
    float scaleY;
  };
  // The times add up to 0, 0.5, 1, 1.5 and 2.25 s. At 2.25 s the angle is a quarter of 20, so the
  // rotation is 10 + 5 = 15.
  const Case cases[] = {
      {0.0f, 10.0f, 1.0f},   // first key
      {0.5f, 20.0f, 1.0f},   // halfway, stepped scale holds
      {0.5f, 30.0f, 3.0f},   // on the second key
      {0.5f, 20.0f, 3.0f},   // past the last scale key it clamps
      {0.75f, 15.0f, 1.0f},  // wrapped: 2.25 s is 0.25 s into the next loop
  };
  for (const Case& c : cases) {
    state.Update(c.dt);
    const Skeleton::Bone& b = Body();
    EXPECT_NEAR(b.rotation, c.rotation, 1e-3f) << "after " << c.dt;
    EXPECT_NEAR(b.scale.y, c.scaleY, 1e-3f) << "after " << c.dt;
  }
  EXPECT_EQ(completed, std::vector<std::string>{"0:Idle"}) << "one loop completed";
}

TEST_F(AnimationStateTest, OneShotCompletesOnceHoldsItsLastPoseAndReturnsToIdleFromTheQueue) {
  int entryCalls = 0;
  state.SetAnimation(0, "attack", false)->onComplete = [&](int, const std::string&) { ++entryCalls; };
  state.AddAnimation(0, "Idle", true);
  state.Update(0.3f);
  state.Apply(skeleton);
  // The angry key at 0.25 s has passed, and 0.3 s is three fifths of the way to x = 4, giving 2.4.
  EXPECT_EQ(skeleton.Slots()[0].attachment, "angry");
  EXPECT_NEAR(skeleton.Bones()[1].position.x, 2.4f, 1e-3f);
  state.Update(0.3f);  // crosses the 0.5 s end: idle takes over 0.1 s in
  EXPECT_EQ(entryCalls, 1);
  EXPECT_EQ(completed, std::vector<std::string>{"0:attack"});
  EXPECT_EQ(state.CurrentName(0), "Idle");
  const Skeleton::Bone& b = Body();
  EXPECT_NEAR(b.position.x, 0.0f, 1e-4f) << "idle does not key translate: back to setup";
  // Idle is 0.1 s in: a tenth of 20 added to the setup rotation 10.
  EXPECT_NEAR(b.rotation, 12.0f, 1e-3f);
  EXPECT_EQ(skeleton.Slots()[0].attachment, "calm");

  // Without a queue a one-shot holds its end pose and completes only once.
  state.SetAnimation(0, "attack", false);
  StepTo(3.0f);
  // The second completion is attack's; Idle was replaced 0.1 s into its loop and reports none.
  EXPECT_EQ(completed.size(), 2u);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].position.x, 4.0f, 1e-4f);
  EXPECT_NEAR(skeleton.Slots()[0].color.r, 0.0f, 1e-4f);
}

TEST_F(AnimationStateTest, QueuedEntryWaitsForTheLoopToEndPlusItsDelay) {
  state.SetAnimation(0, "Idle", true);
  state.Update(0.5f);
  // The delay counts from the end of the loop at 2 s, not from this call, so attack starts at 2.25
  // s and is 0.05 s in at 2.3 s.
  state.AddAnimation(0, "attack", false, 0.25f);
  state.Update(1.6f);  // 2.1 s: loop ended at 2.0 but the delay runs to 2.25
  EXPECT_EQ(state.CurrentName(0), "Idle");
  state.Update(0.2f);
  EXPECT_EQ(state.CurrentName(0), "attack");
  EXPECT_NEAR(state.Current(0)->time, 0.05f, 1e-4f);
}

TEST_F(AnimationStateTest, HigherTrackOverridesOnlyWhatItKeysAndUnknownNamesAreRefused) {
  EXPECT_EQ(state.SetAnimation(0, "Run", true), nullptr);
  EXPECT_EQ(state.CurrentName(0), "");
  state.SetAnimation(0, "Idle", true);
  state.SetAnimation(1, "attack", false);
  state.Update(0.5f);
  const Skeleton::Bone& b = Body();
  EXPECT_NEAR(b.rotation, 20.0f, 1e-3f) << "track 0 still drives rotation";
  EXPECT_NEAR(b.position.x, 4.0f, 1e-3f) << "track 1 drives translation";
  // No Update follows, so Apply itself must put x back to its setup value once no track keys it.
  state.ClearTrack(1);
  EXPECT_NEAR(Body().position.x, 0.0f, 1e-4f);
}

TEST_F(AnimationStateTest, CallbackMaySetTheNextAnimation) {
  // Replaces the fixture's recorder. The callback changes the track whose completion is being
  // reported, so Update must cope with that entry being replaced during the call.
  state.onComplete = [this](int track, const std::string& name) {
    if (name == "attack") state.SetAnimation(track, "Idle", true);
  };
  state.SetAnimation(0, "attack", false);
  StepTo(0.6f);
  EXPECT_EQ(state.CurrentName(0), "Idle");
}

}  // namespace
}  // namespace mageborn::engine
