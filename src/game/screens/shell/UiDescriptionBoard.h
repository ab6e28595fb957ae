#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// A small help board behind a "?" button: a fixed text, shown on request. The board hides
// itself again (see UiDescriptionBoardObject).
class UiDescriptionBoard : public engine::Component {
 public:
  UiDescriptionBoard(std::string description, engine::GameObject& rootObject, engine::Text& description_TMP)
      : description(std::move(description)), rootObject(&rootObject), description_TMP(&description_TMP) {}

  std::string description;
  engine::GameObject* const rootObject;
  engine::Text* const description_TMP;
  // Off when the text is set from code (SetDescription) rather than given with the board.
  bool initInspector = true;

  void OnClickButton();
  void SetDescription(const std::string& text);

  // The "?" button with its board opening beside it, toward `opensToward` (-1 left, 1 right)
  // and below. The caller places the returned button.
  static UiDescriptionBoard& Build(engine::Transform& parent, const std::string& text, float boardWidth = 420,
                                   float opensToward = -1);

 protected:
  void Start() override;
};

}  // namespace mageborn
