/*
 * Builds the chat window and passes lines between it and ChatManager. Start blanks the rows and
 * subscribes to received text, and each line then goes through ShowLine into the next row of the
 * pool. Text from the input field or the send button goes the other way, through SendChat, which
 * cuts it and gives it to the manager. SendChat adds no row itself: a row changes only when
 * ShowLine runs.
 */
#include "game/screens/social/UiChat.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/UiMessageText.h"
#include "game/screens/social/ChatLineFormat.h"
#include "game/screens/social/ChatManager.h"

namespace mageborn {

namespace {
using engine::UiStyle;
// Between the stage board and the move pad, so the field's counters stay in sight.
constexpr float kWidth = 368;
constexpr float kHeight = 264;
}  // namespace

void UiChat::Start() {
  for (UiMessageText* row : messagePool) row->Initialize("", true);
  // Null: chat exists only with a back-end; without one the board stays empty.
  ChatManager* chat = ChatManager::InstanceOrNull();
  if (chat == nullptr) return;
  // The subscription below brings only later lines, so a connection made before this Start is
  // announced from the flag.
  if (chat->chatConnected) ShowLine(ChatManager::JoinedText, true);
  Own(chat->whenChatReceived.Subscribe([this](const std::string& text) { ShowLine(text, false); }));
}

void UiChat::ShowLine(const std::string& text, bool isSystem) {
  if (messagePool.empty()) return;
  UiMessageText* row = messagePool[static_cast<size_t>(currentIdx)];
  row->Initialize(text, isSystem);
  row->transform().SetAsFirstSibling();
  // Wraps at the pool's end: with 8 rows, index 7 is followed by (7 + 1) % 8 = 0, the row written
  // longest ago. The empty pool is turned away above, as the modulo would divide by zero.
  currentIdx = (currentIdx + 1) % static_cast<int>(messagePool.size());
}

void UiChat::SendChat(const std::string& chat) {
  const std::string cut = ChatLineFormat::CutCharacters(chat, ChatLineFormat::messageLengthMax);
  // Null: chat exists only with a back-end; without one the board stays empty.
  if (ChatManager* manager = ChatManager::InstanceOrNull()) manager->SendChat(cut);
  // Cleared even when there is no manager to take the line, and without notifying the field's
  // listeners.
  inputfield->SetTextWithoutNotify("");
}

void UiChat::OnClickOpen() {
  window->SetActive(!window->activeSelf());
  if (window->activeSelf()) window->transform().SetAsLastSibling();
}

UiChat& UiChat::Build(engine::Transform& canvas) {
  engine::GameObject& root = UiStyle::Node(canvas, "UiChat");
  UiStyle::RectOf(root).Stretch(0, 0, 0, 0);

  engine::Button& open =
      UiStyle::TextButton(root.transform(), "ChatOpenButton", OpenText, {88, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(open.gameObject()).Place({0, 0}, {330, 36}, {88, 88});
  if (auto* label = open.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 24;

  engine::Image& panel = UiStyle::Panel(root.transform(), "ChatWindow", {kWidth, kHeight});
  UiStyle::RectOf(panel.gameObject()).Place({0, 1}, {112, -146}, {kWidth, kHeight});
  engine::ScrollRect& list = UiStyle::ScrollList(panel.transform(), "Lines", {kWidth - 24, kHeight - 96}, 2);
  UiStyle::RectOf(list.gameObject()).Place({0.5f, 1}, {0, -12}, {kWidth - 24, kHeight - 96});
  std::vector<UiMessageText*> rows;
  for (int i = 0; i < poolSize; ++i) rows.push_back(&UiMessageText::Build(list.content->transform(), kWidth - 40));

  // The input is 368 - 132 = 236 wide and ends at 248; the send button starts at 368 - 112 = 256,
  // which leaves a gap of 8.
  engine::InputField& input = UiStyle::TextInput(panel.transform(), "ChatInput", Placeholder, {kWidth - 132, 64});
  UiStyle::RectOf(input.gameObject()).Place({0, 0}, {12, 12}, {kWidth - 132, 64});
  engine::Button& send =
      UiStyle::TextButton(panel.transform(), "ChatSendButton", SendText, {100, 64}, UiStyle::ButtonColor::Yellow);
  UiStyle::RectOf(send.gameObject()).Place({1, 0}, {-12, 12}, {100, 64});
  auto& chat = root.AddComponent<UiChat>(Parts{panel.gameObject(), std::move(rows), input});
  chat.Own(open.onClick.Subscribe([&chat] { chat.OnClickOpen(); }));
  chat.Own(input.onSubmit.Subscribe([&chat](const std::string& text) { chat.SendChat(text); }));
  chat.Own(send.onClick.Subscribe([&chat, &input] { chat.SendChat(input.text()); }));
  // Only the panel is hidden. The component sits on the root, so lines go on filling the rows
  // while the window is closed.
  panel.gameObject().SetActive(false);
  ButtonSoundPlayer::AttachAll(chat.transform());
  return chat;
}

}  // namespace mageborn
