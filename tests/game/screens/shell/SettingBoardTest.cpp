/*
 * Exercises the settings board and the battery saver. The board's tests put the settings, sound
 * and save managers in the persistent scene, build the field shell, open the board from the menu
 * and compare its widgets with SettingData and the stored preferences. The battery tests build the
 * overlay with a camera and the interface canvas, switch the mode on in the constructor, and then
 * count taps against the clock. Time passes only through Step, Tap and Wait, so the waits are
 * chosen to fall just inside or just outside a limit.
 */
#include "game/screens/shell/UiSettingBoard.h"

#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/battle/MainCamera.h"
#include "game/data/player/SaveManager.h"
#include "game/framework/SettingData.h"
#include "game/framework/SettingKey.h"
#include "game/framework/SoundManager.h"
#include "game/screens/shell/BatterySafeManager.h"
#include "game/screens/shell/FieldShell.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/UiMainMenu.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn::testing {
namespace {

class SettingBoardTest : public ScreensFixture {
 protected:
  SettingBoardTest() {
    engine().resources().AddRoot(MAGEBORN_BINARY_DIR "/assets");
    engine::GameObject& keep = engine().scenes().persistentScene().CreateGameObject("Managers");
    settings = &keep.AddComponent<SettingData>();
    sound = &keep.AddComponent<SoundManager>();
    save = &keep.AddComponent<SaveManager>();
    menu = &FieldShell::BuildOn(ui());
    Step();
  }

  // Calls the menu button's own handler, then lets two frames pass before the board is read. The
  // menu keeps the board it made, so a later call shows and returns the same object.
  UiSettingBoard& Open() {
    MainTabButtons* button = menu->Find("설정");
    EXPECT_NE(button, nullptr);
    button->OnClickButton();
    Step(2);
    return *button->popupObject->GetComponent<UiSettingBoard>();
  }
  // The name is a path below Panel, such as "Choices_프레임/프레임_30": first the group, then the choice
  // within it.
  engine::GameObject& Child(UiSettingBoard& board, const char* name) {
    engine::Transform* t = board.transform().Find(std::string("Panel/") + name);
    EXPECT_NE(t, nullptr) << name;
    return t->gameObject();
  }

  SettingData* settings = nullptr;
  SoundManager* sound = nullptr;
  SaveManager* save = nullptr;
  UiMainMenu* menu = nullptr;
};

TEST_F(SettingBoardTest, OpeningShowsTheStoredOptionsAndWritesNothing) {
  settings->GraphicOption.Set(0);
  settings->ShakeCamera.Set(0);
  settings->bgmVolume.Set(0.3f);
  // Emptied right before opening, so that a sound found later can only come from the board setting
  // its widgets to the stored values, which must stay silent.
  sound->ClearPlayedSounds();
  UiSettingBoard& board = Open();
  EXPECT_TRUE(board.initialized);
  EXPECT_TRUE(board.widgets.graphicOptionToggle[0]->isOn());
  EXPECT_FALSE(board.widgets.graphicOptionToggle[2]->isOn());
  // Neither the frame rate nor the effect option was set above, so these two show the values
  // SettingData starts with.
  EXPECT_TRUE(board.widgets.frameRateToggle[2]->isOn());
  EXPECT_FALSE(board.widgets.shakeCameraToggle->isOn());
  EXPECT_TRUE(board.widgets.showEffectToggle->isOn());
  EXPECT_FLOAT_EQ(board.widgets.bgmSlider->value(), 0.3f);
  EXPECT_TRUE(sound->playedSounds().empty());
  EXPECT_EQ(engine().preferences().GetInt(SettingKey::GraphicOption), 0);
}

TEST_F(SettingBoardTest, EveryControlWritesItsOptionAtOnce) {
  UiSettingBoard& board = Open();
  Tap(Child(board, "Choices_그래픽/그래픽_낮음"));
  Tap(Child(board, "Choices_프레임/프레임_30"));
  Tap(Child(board, "Choices_자동 물약/자동 물약_90%"));
  Tap(board.widgets.showDamageFontToggle->gameObject());
  board.widgets.efxSlider->SetValue(0.25f);
  // Each group stores the position of its choice, counted from 0: the low graphics and the 30
  // frames choices are 0, and the 90% potion choice is 2.
  EXPECT_EQ(engine().preferences().GetInt(SettingKey::GraphicOption), 0);
  EXPECT_EQ(engine().preferences().GetInt(SettingKey::FrameRateOption), 0);
  EXPECT_EQ(engine().preferences().GetInt(SettingKey::PotionUseHpOption), 2);
  EXPECT_EQ(engine().preferences().GetInt(SettingKey::ShowDamageFont), 0);
  EXPECT_FLOAT_EQ(engine().preferences().GetFloat(SettingKey::efxVolume), 0.25f);
  // The graphics choice takes effect at once too: the render resolution already matches level 0
  // for the native size.
  EXPECT_EQ(settings->renderResolution.Value(), SettingData::GraphicResolution(0, settings->nativeSize));
  // Switching on plays the button sound, switching off does not.
  EXPECT_EQ(sound->playedSounds().size(), 3u);
}

TEST_F(SettingBoardTest, ForceSaveWaitsAMinuteEvenAcrossClosingTheBoard) {
  UiSettingBoard& board = Open();
  board.OnClickForceSaveButton();
  // An accepted save opens no popup; here only a refused one speaks.
  EXPECT_TRUE(PopupTexts().empty());
  board.gameObject().SetActive(false);
  UiSettingBoard& again = Open();
  // The same board comes back, yet the wait must hold although the board was inactive in between.
  EXPECT_EQ(&again, &board);
  again.OnClickForceSaveButton();
  EXPECT_EQ(PopupTexts(), (std::vector<std::string>{SaveManager::kForceSaveCooling}));
  ClosePopups();
  // Half a second past the minute, so the next press is accepted again.
  Wait(60.5);
  again.OnClickForceSaveButton();
  EXPECT_TRUE(PopupTexts().empty());
}

class BatterySafeTest : public ScreensFixture {
 protected:
  BatterySafeTest() {
    engine::GameObject& cam = scene().CreateGameObject("MainCamera");
    camera = &cam.AddComponent<engine::Camera2D>();
    cam.AddComponent<MainCamera>(*camera);
    inGame = ui().gameObject().GetComponent<engine::Canvas>();
    battery = &BatterySafeManager::Build(scene(), inGame);
    Step();
    battery->SetBatterySafeMode(true);
    Step();
  }
  void TapOverlay(int times) {
    for (int i = 0; i < times; ++i) Tap(*battery->battarySafeObjectRoot);
  }
  engine::Camera2D* camera = nullptr;
  engine::Canvas* inGame = nullptr;
  BatterySafeManager* battery = nullptr;
};

TEST_F(BatterySafeTest, OnStopsTheWorldAndTheInterfaceDrawing) {
  EXPECT_TRUE(battery->IsOn());
  EXPECT_FALSE(camera->enabled());
  EXPECT_FALSE(inGame->enabled());
  EXPECT_EQ(battery->touchCountIndicator->text, "");
}

TEST_F(BatterySafeTest, NineQuickTapsAndAPauseLeaveItOnWithTheCountReset) {
  TapOverlay(9);
  EXPECT_EQ(battery->touchCountIndicator->text, "9/10");
  // Just over the two seconds allowed between taps: the count falls from 9 to 0, so one more tap
  // would not unlock.
  Wait(2.1);
  EXPECT_TRUE(battery->IsOn());
  EXPECT_EQ(battery->clickCount.Value(), 0);
  EXPECT_EQ(battery->touchCountIndicator->text, "");
}

TEST_F(BatterySafeTest, TenTapsEachWithinTwoSecondsUnlock) {
  // Nine taps 1.8 seconds apart take over 16 seconds in all, so the test passes only if each tap
  // starts the two seconds afresh. The last wait is also 1.8 seconds, which leaves the tenth tap
  // in time.
  for (int i = 0; i < 9; ++i) {
    Tap(*battery->battarySafeObjectRoot);
    Wait(1.8);
  }
  EXPECT_TRUE(battery->IsOn());
  Tap(*battery->battarySafeObjectRoot);
  EXPECT_FALSE(battery->IsOn());
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(inGame->enabled());
  // The count is back at 0, so the next time the mode is on it takes ten taps again.
  EXPECT_EQ(battery->clickCount.Value(), 0);
}

}  // namespace
}  // namespace mageborn::testing
