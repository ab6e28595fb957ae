/*
 * Checks which sounds SoundManager starts by reading the names it records in playedSounds. The
 * fixture puts SettingData and SoundManager on one object of the persistent scene and steps once,
 * so both are running before a test begins. Requests come from direct calls, from the static Play
 * and from buttons fitted by ButtonSoundPlayer, and all end in the same record. Tests that depend
 * on time move it on with Step, at 60 steps a second.
 */
#include "game/framework/SoundManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/SettingData.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn {
namespace {

class SoundManagerTest : public engine::testing::EngineFixture {
 protected:
  SoundManagerTest() {
    // The asset root is added before the components, so the effects can be found when the sound
    // manager comes up.
    engine().resources().AddRoot(MAGEBORN_BINARY_DIR "/assets");
    engine::GameObject& keep = engine().scenes().persistentScene().CreateGameObject("Managers");
    settings = &keep.AddComponent<SettingData>();
    sound = &keep.AddComponent<SoundManager>();
    Step();
  }
  SettingData* settings = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, EveryEffectOfTheFolderIsKnown) {
  for (const char* name : {"Button", "SkillFire", "PopupOpen"})
    EXPECT_TRUE(sound->soundEffectPool.contains(name)) << name;
}

// Four requests give three sounds: the second comes 0.05 s after the first, inside the window, and
// is dropped.
TEST_F(SoundManagerTest, CollapsibleSoundStartsOncePerWindow) {
  sound->PlaySound("Button", true);
  Step(3);  // 0.05 s
  sound->PlaySound("Button", true);
  sound->PlaySound("Button", false);  // not collapsible: always plays
  Step(9);                            // 0.2 s after the first: the window has closed
  sound->PlaySound("Button", true);
  EXPECT_EQ(sound->playedSounds(), (std::vector<std::string>{"Button", "Button", "Button"}));
}

TEST_F(SoundManagerTest, MutedOrUnknownEffectsPlayNothing) {
  sound->PlaySound("NoSuchSound");
  settings->efxVolume.Set(0.f);
  sound->PlayButtonSound();
  sound->PlaySound("SkillFire");
  EXPECT_TRUE(sound->playedSounds().empty());
  // The requests made while muted are lost, not held back, so only the press after this line
  // counts.
  settings->efxVolume.Set(0.4f);
  sound->PlayButtonSound();
  EXPECT_EQ(sound->playedSounds().size(), 1u);
}

// The two calls in the first frame give one sound and the call after the step gives another, two
// in all.
TEST_F(SoundManagerTest, OnlyOneSoundPlaysOncePerFrame) {
  sound->PlayOnlyOneSound("Coin");
  sound->PlayOnlyOneSound("Coin");
  Step();
  sound->PlayOnlyOneSound("Coin");
  EXPECT_EQ(sound->playedSounds().size(), 2u);
}

// The field's and the screens' sounds go through the service too, so the effect volume and the
// collapse window hold for them and a headless run hears them.
TEST_F(SoundManagerTest, FieldSoundsAndButtonsGoThroughTheService) {
  // Both calls fall in one frame and may collapse, so the pair leaves a single entry.
  SoundManager::Play(engine(), "EnemyHitted", true);
  SoundManager::Play(engine(), "EnemyHitted", true);
  engine::GameObject& object = engine::UiStyle::Node(engine::UiStyle::CreateCanvas(scene(), "Ui").transform(), "Ok");
  auto& button = object.AddComponent<engine::Button>();
  // Without a name the button gets the sound "Button"; the next one names its own.
  ButtonSoundPlayer::Attach(button);
  auto& coin = engine::UiStyle::Node(object.transform(), "Coin").AddComponent<engine::Button>();
  ButtonSoundPlayer::Attach(coin, "GoldUse");
  Step();
  button.Press();
  coin.Press();
  EXPECT_EQ(sound->playedSounds(), (std::vector<std::string>{"EnemyHitted", "Button", "GoldUse"}));
  settings->efxVolume.Set(0.f);
  button.Press();
  SoundManager::Play(engine(), "GoldUse");
  EXPECT_EQ(sound->playedSounds().size(), 3u);
}

// A screen gives all its buttons the click at once; a button whose handler sounds for itself,
// or one that has its sound already, never sounds twice.
TEST_F(SoundManagerTest, AScreensButtonsEachClickOnce) {
  engine::GameObject& screen =
      engine::UiStyle::Node(engine::UiStyle::CreateCanvas(scene(), "Ui").transform(), "Screen");
  // The screen's root carries a button itself, so AttachAll must cover the root as well as what
  // lies below it.
  auto& close = screen.AddComponent<engine::Button>();
  engine::GameObject& row = engine::UiStyle::Node(screen.transform(), "Row");
  auto& buy = engine::UiStyle::Node(row.transform(), "Buy").AddComponent<engine::Button>();
  auto& upgrade = engine::UiStyle::Node(row.transform(), "Upgrade").AddComponent<engine::Button>();
  auto& coin = engine::UiStyle::Node(row.transform(), "Coin").AddComponent<engine::Button>();
  // The row is hidden while the sounds are attached, so AttachAll must reach inactive objects too.
  row.SetActive(false);
  ButtonSoundPlayer::Attach(coin, "GoldUse");
  ButtonSoundPlayer::OwnSound(upgrade);
  ButtonSoundPlayer::AttachAll(screen.transform());
  // The repeat must change nothing; a second attachment would make close and buy sound twice each.
  ButtonSoundPlayer::AttachAll(screen.transform());
  row.SetActive(true);
  Step();
  for (engine::Button* b : {&close, &buy, &upgrade, &coin}) b->Press();
  // Close and buy give the two clicks, upgrade stays silent because it was marked as having its
  // own sound, and coin keeps "GoldUse".
  EXPECT_EQ(sound->playedSounds(), (std::vector<std::string>{"Button", "Button", "GoldUse"}));
  EXPECT_EQ(sound->playCounts(), (std::map<std::string, int>{{"Button", 2}, {"GoldUse", 1}}));
}

}  // namespace
}  // namespace mageborn
