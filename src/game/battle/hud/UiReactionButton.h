#pragma once

#include <functional>
#include <string>

#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The one on-screen action button that field objects (portals, the boss entrance) borrow.
class UiReactionButton : public SingletonComponent<UiReactionButton> {
 public:
  UiReactionButton(engine::GameObject& rootObject, engine::Text* description)
      : SingletonComponent(false), description(description), rootObject(&rootObject) {}

  engine::Text* const description;
  std::function<void()> callBack;
  engine::GameObject* const rootObject;

  void Show(bool show);
  void Initialize(const std::string& text, std::function<void()> action);
  void OnClickButton();
  bool shown() const;

  static UiReactionButton& Build(engine::Transform& parent);
};

}  // namespace mageborn
