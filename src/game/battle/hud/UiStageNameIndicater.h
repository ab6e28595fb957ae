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
  engine::Text* description = nullptr;
  engine::GameObject* buttonRoot = nullptr;
  engine::Button* leftButton = nullptr;
  engine::Button* rightButtln = nullptr;
  engine::GameObject* monsterCountView = nullptr;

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
