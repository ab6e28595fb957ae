#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The stage label at the top of the field with the arrows to the neighbouring stages.
class UiStageNameIndicater : public engine::Component {
 public:
  struct Parts {
    engine::Text& description;
    engine::GameObject& buttonRoot;
    engine::Button& leftButton;
    engine::Button& rightButtln;
    engine::GameObject* monsterCountView;  // shown in the normal field; may be absent
  };

  explicit UiStageNameIndicater(const Parts& parts)
      : description(&parts.description),
        buttonRoot(&parts.buttonRoot),
        leftButton(&parts.leftButton),
        rightButtln(&parts.rightButtln),
        monsterCountView(parts.monsterCountView) {}

  engine::Text* const description;
  engine::GameObject* const buttonRoot;
  engine::Button* const leftButton;
  engine::Button* const rightButtln;
  engine::GameObject* const monsterCountView;

  // "마왕성 정원" for map 0; "chapter-stage" after it, six stages a chapter.
  static std::string StageLabel(int mapId);
  static UiStageNameIndicater& Build(engine::Transform& parent, engine::GameObject* monsterCountView);

 protected:
  void Start() override;

 private:
  void OnClickLeft();
  void OnClickRight();
};

}  // namespace mageborn
