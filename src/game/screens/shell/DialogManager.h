#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/reactive/Signal.h"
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

  struct Parts {
    std::array<std::string, 4> characterList;  // pictures by speaker
    engine::Image& picture;
    engine::Text& nameText;
    engine::Text& dialogText;
  };

  explicit DialogCharacterView(Parts parts);

  const std::array<std::string, 4> characterList;
  engine::Image* const picture;
  engine::Text* const nameText;
  engine::Text* const dialogText;
  DialogInfo dialogInfo;
  int state = 1;                  // 0 typing, 1 line complete
  engine::Signal<> textingEnded;  // a line is whole: typed out or finished by a tap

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

  struct Parts {
    DialogCharacterView& firstView;   // the demon lord, before and now
    DialogCharacterView& secondView;  // the manager
    engine::GameObject& rootObject;   // shown while the story plays
    std::vector<DialogInfo> dialogInfo;
  };

  explicit DialogManager(Parts parts);

  const std::vector<DialogInfo> dialogInfo;
  int currentDialogIdx = 0;
  DialogCharacterView* const firstView;
  DialogCharacterView* const secondView;
  engine::GameObject* const rootObject;

  void StartDialog();
  void NextDialog();
  bool IsPlaying() const;

  static std::vector<DialogInfo> Story();
  static DialogManager& Install(engine::Scene& persistent, std::vector<DialogInfo> story = Story());

 protected:
  void Update() override;

 private:
  void EndDialog();
  void WhenTextingEnd();
  uint64_t startedFrame_ = 0;
};

}  // namespace mageborn
