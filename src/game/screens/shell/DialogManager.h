#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/GameTypes.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct DialogInfo {
  DialogCharcterType charcterType = DialogCharcterType::Manager;
  std::string message;
};

// One speaker's box of the story: picture, name and the line typing out.
class DialogCharacterView : public engine::Component {
 public:
  static constexpr double typeSeconds = 0.03;

  std::array<std::string, 4> characterList;  // pictures by speaker
  engine::Image* picture = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* dialogText = nullptr;
  DialogInfo dialogInfo;
  int state = 1;  // 0 typing, 1 line complete
  std::function<void()> whenTextingEnd;

  void Initialize(const DialogInfo& info);
  void SetEnd();

 private:
  static engine::Routine TextingRoutine(DialogCharacterView* self);
  engine::RoutineHandle textingRoutine_;
};

// The story: a short scripted conversation shown line by line with typed-out text, a tap to
// finish a line and another to go on. Played once after the nickname is made and again from the
// settings. Lives over every scene, on a canvas of its own.
class DialogManager : public SingletonComponent<DialogManager> {
 public:
  static constexpr int flashLineIndex = 8;  // after the ninth line the screen flashes white

  std::vector<DialogInfo> dialogInfo;
  int currentDialogIdx = 0;
  DialogCharacterView* firstView = nullptr;
  DialogCharacterView* secondView = nullptr;
  engine::GameObject* rootObject = nullptr;

  void StartDialog();
  void NextDialog();
  bool IsPlaying() const;

  static std::vector<DialogInfo> Story();
  static DialogManager& Install(engine::Scene& persistent);

 protected:
  void Update() override;

 private:
  void EndDialog();
  void WhenTextingEnd();
  uint64_t startedFrame_ = 0;
};

}  // namespace mageborn
