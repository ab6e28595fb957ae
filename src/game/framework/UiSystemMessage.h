/*
 * Declares a banner component reached as a singleton, holding a text and the animator that fades
 * it; Build makes both, and SetText shows a new message through them.
 */
#pragma once

#include <string_view>

#include "game/framework/SingletonComponent.h"

namespace mageborn::engine {
class Text;
class UiAnimator;
}  // namespace mageborn::engine

namespace mageborn {

// A one-line banner across the screen.
class UiSystemMessage : public SingletonComponent<UiSystemMessage> {
 public:
  UiSystemMessage(engine::Text& systemMessage, engine::UiAnimator& animator);

  const engine::Ref<engine::Text> systemMessage;
  const engine::Ref<engine::UiAnimator> animator;

  void SetText(std::string_view text);

  static UiSystemMessage& Build(engine::Transform& parent);

 protected:
  void Awake() override;
};

}  // namespace mageborn
