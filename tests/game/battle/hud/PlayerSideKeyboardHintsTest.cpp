#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/battle/hud/UiKeyboardHints.h"
#include "game/modes/GameManager.h"
#include "tests/game/battle/PlayerSideFixture.h"

namespace mageborn {
namespace {

class KeyboardHintsTest : public testing::PlayerSideFixture {
 protected:
  // One field's labels: a single hint object.
  engine::GameObject& BuildHints() {
    engine::GameObject& label = scene().CreateGameObject("KeyHint");
    scene().CreateGameObject("KeyboardHints").AddComponent<UiKeyboardHints>(std::vector<engine::GameObject*>{&label});
    Step();
    return label;
  }
  void PressKey(engine::Key key) {
    engine().input().BeginFrame();
    engine().input().OnKey(key, true);
    engine().Frame(1.0 / 60.0);
    engine().input().BeginFrame();
    engine().input().OnKey(key, false);
    engine().Frame(1.0 / 60.0);
  }
};

// The labels come with the first game key and stay for every later field of the run.
TEST_F(KeyboardHintsTest, AGameKeyShowsTheLabelsForTheRestOfTheRun) {
  scene().CreateGameObject("GameManager").AddComponent<GameManager>();
  engine::GameObject& first = BuildHints();
  EXPECT_FALSE(first.activeSelf());
  PressKey(engine::Key::Escape);  // not one of the field's keys
  EXPECT_FALSE(first.activeSelf());
  PressKey(engine::Key::Left);
  EXPECT_TRUE(first.activeSelf());

  EXPECT_TRUE(BuildHints().activeSelf());  // the next field, no key pressed there
  EXPECT_TRUE(GameManager::Instance().keyboardUsed);
}

}  // namespace
}  // namespace mageborn
