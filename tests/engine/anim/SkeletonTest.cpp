/*
 * Parses a small JSON rig and checks what a posed skeleton reports against positions worked out by
 * hand. The path is the same in the pose tests: Parse builds SkeletonData, a Skeleton shares it,
 * position, flip, skin or tint are set, UpdateWorldTransform runs, and only then are bones or draw
 * items read. The SkeletonData tests leave posing out and check that the parser's result survives
 * being written and read again, and that bad input is refused with a useful message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace mageborn::engine {
namespace {

// A three-bone arm: root -> upper (rotated 90) -> hand, plus a body slot with two skins.
const char* kArm = R"({
  "skeleton": {"name": "arm"},
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "x": 1, "y": 0, "rotation": 90},
    {"name": "Weapon1", "parent": "upper", "x": 2, "y": 0, "scaleX": 2, "scaleY": 2},
    {"name": "tip", "parent": "Weapon1", "x": 1, "y": 0}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "staff", "bone": "Weapon1", "attachment": "staff", "color": "#ff000080"}
  ],
  "skins": {
    "default": {
      "staff": {"staff": {"image": "mage/staff", "width": 0.5, "height": 2, "pivotX": 0.5, "pivotY": 0}}
    },
    "costume0": {"body": {"body": {"image": "mage/robe_0", "width": 1, "height": 1}}},
    "costume1": {"body": {"body": {"image": "mage/robe_1", "width": 1, "height": 1}}}
  },
  "animations": {
    "swing": {
      "bones": {"upper": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]}},
      "slots": {"staff": {"attachment": [{"time": 0.5, "name": null}]}}
    }
  }
})";

// Parses afresh on each call, so no two tests share the same SkeletonData.
std::shared_ptr<SkeletonData> Arm() { return std::make_shared<SkeletonData>(SkeletonData::Parse(kArm)); }

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Skeleton, WorldTransformsComposeThroughTheParentChain) {
  Skeleton sk(Arm());
  sk.position = {10, 5};
  sk.UpdateWorldTransform();
  // upper sits at (1,0) turned 90 degrees, so its +x runs along world +y.
  ExpectNear(*sk.BoneWorldPosition("upper"), {11, 5});
  // Weapon1's local (2,0) turns by upper's 90 degrees into (0,2), and (11,5) + (0,2) = (11,7).
  ExpectNear(*sk.BoneWorldPosition("Weapon1"), {11, 7});
  // Weapon1's scale of 2 doubles the tip's offset.
  ExpectNear(*sk.BoneWorldPosition("tip"), {11, 9});
  // Rotations add up along the chain: 0 + 90 + 0 + 0. The uniform scale on Weapon1 leaves the
  // angle alone.
  EXPECT_NEAR(*sk.BoneWorldRotation("tip"), 90.0f, 1e-3f);
  EXPECT_FALSE(sk.BoneWorldPosition("NoSuchBone").has_value());
}

TEST(Skeleton, FlipMirrorsBonesAndDrawItems) {
  Skeleton sk(Arm());
  sk.flipX = true;
  sk.UpdateWorldTransform();
  // The mirror negates world x and keeps y: unflipped, upper is at (1,0) and Weapon1 at (1,2).
  ExpectNear(*sk.BoneWorldPosition("upper"), {-1, 0});
  ExpectNear(*sk.BoneWorldPosition("Weapon1"), {-1, 2});
  auto items = sk.DrawItems();
  ASSERT_EQ(items.size(), 1u);  // the default skin has no body
  // The product is negative when exactly one axis is, so the test doesn't fix which axis carries
  // the sign.
  EXPECT_LT(items[0].size.x * items[0].size.y, 0.0f) << "a mirrored item reports a negative size";
}

TEST(Skeleton, DrawItemsPlaceThePivotAndCarryTintAndOrder) {
  Skeleton sk(Arm());
  ASSERT_TRUE(sk.SetSkin("costume0"));
  // The tint multiplies the slot's colour per channel. The staff slot is ff0000 with alpha 80 hex,
  // so red is 1 * 0.5 and alpha is 128/255 * 1.
  sk.tint = {0.5f, 1, 1, 1};
  sk.UpdateWorldTransform();
  auto items = sk.DrawItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].image, "mage/robe_0");
  EXPECT_EQ(items[1].image, "mage/staff");  // falls back to the default skin
  EXPECT_LT(items[0].drawOrder, items[1].drawOrder);
  const SkeletonDrawItem& staff = items[1];
  ExpectNear(staff.position, {1, 2});
  // Pivot at the bottom middle: the unit square's (0.5, 0) lands on the bone; the staff is 2
  // high, scaled 2 by the bone, and points along world -x (bone turned 90, image y up -> -x).
  ExpectNear(staff.world.Apply({0.5f, 0}), {1, 2});
  // The top of the image is 2 (height) * 2 (bone scale) = 4 units from the pivot along -x, so x is
  // 1 - 4 = -3.
  ExpectNear(staff.world.Apply({0.5f, 1}), {-3, 2});
  EXPECT_NEAR(staff.color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(staff.color.a, 128 / 255.0f, 1e-3f);
}

TEST(Skeleton, SkinSwapChangesImagesAndUnknownSkinKeepsTheCurrentOne) {
  Skeleton sk(Arm());
  ASSERT_TRUE(sk.SetSkin("costume1"));
  sk.UpdateWorldTransform();
  // Index 0 is the body because draw items follow slot order and body is the first slot.
  EXPECT_EQ(sk.DrawItems()[0].image, "mage/robe_1");
  EXPECT_FALSE(sk.SetSkin("costume9"));
  EXPECT_EQ(sk.SkinName(), "costume1");
  EXPECT_EQ(sk.DrawItems()[0].image, "mage/robe_1");
}

TEST(SkeletonData, RoundTripsThroughJson) {
  SkeletonData a = SkeletonData::Parse(kArm);
  SkeletonData b = SkeletonData::Parse(a.ToJson());
  ASSERT_EQ(b.bones.size(), a.bones.size());
  // Parents are held as indices into bones, not as names: Weapon1 is bone 2 and upper is bone 1.
  EXPECT_EQ(b.bones[2].parent, 1);
  EXPECT_EQ(b.bones[2].scale.x, 2.0f);
  ASSERT_NE(b.FindSkin("costume1"), nullptr);
  EXPECT_EQ(b.FindSkin("costume1")->Find("body", "body")->image, "mage/robe_1");
  const Animation* swing = b.FindAnimation("swing");
  ASSERT_NE(swing, nullptr);
  // The duration comes from the latest key, the rotate key at 1, not the attachment key at 0.5.
  EXPECT_FLOAT_EQ(swing->duration, 1.0f);
  ASSERT_EQ(swing->attachments.size(), 1u);
  EXPECT_EQ(swing->attachments[0].keys[0].attachment, "");
  EXPECT_EQ(b.slots[1].color, a.slots[1].color);
}

TEST(SkeletonData, RejectsBrokenDataWithAMessage) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // Each input has one defect, paired with a piece of the message it must produce. In the second,
  // bone a names b as parent although b comes later: a parent has to precede its children in the
  // list.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"bones":[{"name":"a","parent":"b"},{"name":"b"}]})", "before it is defined"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"x"}]})", "unknown bone"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"spin":[]}}}}})", "unknown bone timeline"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[{"time":-1}]}}}}})", "negative"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"red"}]})", "bad colour"},
  };
  for (const Case& c : cases) {
    try {
      SkeletonData::Parse(c.json);
      // Reached only if Parse returns. It records the failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace mageborn::engine
