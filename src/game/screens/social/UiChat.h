#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class InputField;
class Transform;
}  // namespace engine

class UiMessageText;

// The chat window: the last lines in a fixed ring of rows (the newest on top, the oldest row
// reused), an input and its send button.
class UiChat : public engine::Component {
 public:
  static constexpr const char* OpenText = "채팅";
  static constexpr const char* SendText = "전송";
  static constexpr const char* Placeholder = "메세지 입력";
  static constexpr int poolSize = 8;

  struct Parts {
    engine::GameObject& window;  // the part the open button shows and hides
    std::vector<UiMessageText*> messagePool;
    engine::InputField& inputfield;
  };

  explicit UiChat(Parts parts)
      : messagePool(std::move(parts.messagePool)), inputfield(&parts.inputfield), window(&parts.window) {}

  const std::vector<UiMessageText*> messagePool;
  engine::InputField* const inputfield;
  engine::GameObject* const window;
  int currentIdx = 0;

  void SendChat(const std::string& chat);
  void ShowLine(const std::string& text, bool isSystem);
  void OnClickOpen();

  // The open button beside the move pad and the window it opens, closed at first.
  static UiChat& Build(engine::Transform& canvas);

 protected:
  void Start() override;
};

}  // namespace mageborn
