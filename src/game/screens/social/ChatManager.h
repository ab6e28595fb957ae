#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/reactive/Signal.h"
#include "game/framework/SingletonComponent.h"
#include "game/screens/social/ChatLineFormat.h"

namespace mageborn::backend {
class BackendClient;
class BackendResult;
struct ChatLine;
}  // namespace mageborn::backend

namespace mageborn {

// The public chat channel: joins at start-up, rejoins after a drop (a bounded number of tries,
// one at a time), sends the player's lines with costume and rank label and turns every line
// that arrives into a chat row's text.
class ChatManager : public SingletonComponent<ChatManager> {
 public:
  explicit ChatManager(backend::BackendClient* client = nullptr) : client_(client) {}

  static constexpr const char* chatGroupName = "Normal";
  static constexpr int retryCountMax = 3;
  static constexpr double retryDelay = 3;

  static constexpr const char* JoinedText = "채팅 채널에 입장했습니다.";
  static constexpr const char* ReconnectText = "채팅 서버 연결이 끊겼습니다. 다시 연결 합니다.";
  static constexpr const char* GaveUpText = "채팅 서버와 연결이 끊겼습니다.";
  static constexpr const char* BannedText = "채팅이 차단된 상태입니다.";
  static constexpr const char* EmptyText = "메세지가 비었습니다.";
  static constexpr const char* SpamText = "메시지를 너무 많이 입력하였습니다.";

  int retryCount = 0;
  bool chatConnected = false;
  bool paused = false;
  // A line for the chat window: chat rows (costume, separator, text) and connection notices.
  engine::Signal<const std::string&> whenChatReceived;

  // The chat on the surviving managers, joined when start-up has loaded the player.
  static ChatManager& Install(engine::GameObject& managers, backend::BackendClient* client);

  void ConnectToChattingServer();
  void SendChat(const std::string& message);
  void RetryConnect();
  bool IsChatConnecting() const;
  // A join or a wait before one is under way.
  bool ReconnectInFlight() const { return joining_ || static_cast<bool>(retryRoutine_); }
  // Join attempts made since the game started (the first join included).
  int joinAttempts() const { return joinAttempts_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static engine::Routine RetryRoutine(ChatManager* self);
  void Join();
  void StartOver();
  void WhenJoined(const backend::BackendResult& result);
  void WhenMessage(const backend::ChatLine& line);
  void WhenSendFailed(const backend::BackendResult& result);
  void WhenPaused(bool pausedNow);
  void Alarm(const char* text);
  void Notice(const std::string& text) { whenChatReceived.Emit(text); }

  backend::BackendClient* client_;
  bool joining_ = false;
  int joinAttempts_ = 0;
  engine::RoutineHandle retryRoutine_;
};

}  // namespace mageborn
