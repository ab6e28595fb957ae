/*
 * Keeps the player in the chat channel and passes text between the channel and whoever listens to
 * whenChatReceived. Awake hooks the channel's callbacks and Update polls it; a join first asks for
 * the channel list, then calls JoinChat, and its outcome arrives in WhenJoined. Failed joins and
 * drops meet in RetryConnect, which waits in RetryRoutine before calling Join again. joining_ and
 * retryRoutine_ together mark an attempt in progress, so each must be cleared before the next
 * retry can begin. Without a client the component stays idle.
 */
#include "game/screens/social/ChatManager.h"

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/PopupManager.h"
#include "game/screens/social/RankManager.h"
#include "game/startup/PlayerData.h"

namespace mageborn {

namespace {

// The player's own ranking entries as the ranking manager last read them.
std::vector<ChatLineFormat::RankEntry> MyRanks() {
  // Entries may carry a rank of -1 when the row's rank was unreadable; RankLabel skips those. With
  // no usable entry the player's lines go out with the beginner label.
  std::vector<ChatLineFormat::RankEntry> out;
  if (!RankManager::IsInstance()) return out;
  for (const auto& [type, entry] : RankManager::Instance().MyRankInfo()) {
    if (!entry) continue;
    if (type == RankType::Level) out.push_back({ChatLineFormat::RankKind::Level, entry->Rank});
    if (type == RankType::Boss) out.push_back({ChatLineFormat::RankKind::Boss, entry->Rank});
    if (type == RankType::Infinity) out.push_back({ChatLineFormat::RankKind::Infinity, entry->Rank});
  }
  return out;
}

int CostumeCount() {
  // While the tables are absent the count is 0, which makes Parse refuse every arriving line.
  if (!TableManager::IsInstance()) return 0;
  return static_cast<int>(TableManager::Instance().Costume().dataArray.size());
}

}  // namespace

ChatManager& ChatManager::Install(engine::GameObject& managers, backend::BackendClient* client) {
  auto& chat = managers.AddComponent<ChatManager>(client);
  // Null: the chat may start before the player record exists (tests, tools).
  if (PlayerData* player = PlayerData::InstanceOrNull()) {
    chat.Own(player->whenLoaded.Subscribe([&chat] { chat.ConnectToChattingServer(); }));
  }
  return chat;
}

void ChatManager::Awake() {
  SingletonComponent<ChatManager>::Awake();
  if (client_ == nullptr) return;
  // Registered once for the whole run: a rejoin reuses them, so no line is shown twice.
  backend::ChatChannel& chat = client_->Chat();
  chat.onJoin = [this](const backend::BackendResult& r) { WhenJoined(r); };
  chat.onMessage = [this](const backend::ChatLine& line) { WhenMessage(line); };
  chat.onSendFailed = [this](const backend::BackendResult& r) { WhenSendFailed(r); };
  chat.onDisconnected = [this](const std::string& reason) {
    engine::Log::Warning("Chat connection closed: {}", reason);
    chatConnected = false;
    RetryConnect();
  };
  Own(engine().applicationPaused.Subscribe([this](bool p) { WhenPaused(p); }));
}

void ChatManager::OnDestroy() {
  // The callbacks capture this, and the channel belongs to the client, so they are cleared before
  // the component goes away.
  if (client_ != nullptr) {
    backend::ChatChannel& chat = client_->Chat();
    chat.onJoin = nullptr;
    chat.onMessage = nullptr;
    chat.onSendFailed = nullptr;
    chat.onDisconnected = nullptr;
  }
  SingletonComponent<ChatManager>::OnDestroy();
}

void ChatManager::Update() {
  if (client_ != nullptr) client_->Chat().Poll();
}

// Reports whether the channel is connected now, not whether an attempt is running;
// ReconnectInFlight answers that.
bool ChatManager::IsChatConnecting() const { return client_ != nullptr && client_->Chat().IsConnected(); }

void ChatManager::ConnectToChattingServer() {
  if (client_ == nullptr || joining_) return;
  Join();
}

void ChatManager::Join() {
  // Stays true across both steps, the channel list and the join itself, until WhenJoined or the
  // failure branch below clears it.
  joining_ = true;
  ++joinAttempts_;
  engine::Ref<ChatManager> self(this);
  client_->GetChatChannelsAsync(chatGroupName, [self](const backend::BackendResult& result) {
    // The answer can arrive after the component is gone; the reference then tests false and
    // nothing is touched.
    if (!self) return;
    const backend::JsonValue rows = result.GetJson()["rows"];
    if (!result.IsSuccess() || !rows.IsArray() || rows.Size() == 0) {
      engine::Log::Warning("No chat channel in the group {}", chatGroupName);
      // Has to be cleared before RetryConnect, which returns at once while an attempt counts as
      // under way.
      self->joining_ = false;
      self->chatConnected = false;
      self->RetryConnect();
      return;
    }
    self->client_->JoinChat();
  });
}

void ChatManager::WhenJoined(const backend::BackendResult& result) {
  // Cleared ahead of the result check, so that the failure branch can start the next retry.
  joining_ = false;
  if (!result.IsSuccess()) {
    engine::Log::Warning("입장도중 에러가 발생했습니다 : {}", result.GetMessage());
    chatConnected = false;
    RetryConnect();
    return;
  }
  // A successful join gives the next drop its full set of tries again.
  retryCount = 0;
  chatConnected = true;
  client_->Chat().SetFilter(true);
  Notice(JoinedText);
  // The last lines of the channel, oldest first, so a newcomer sees what was said.
  const backend::JsonValue history = result.GetJson()["history"];
  for (std::size_t i = 0; history.IsArray() && i < history.Size(); ++i) {
    // History takes the same route as live lines, so old lines are checked by Parse and marked as
    // the player's own in the same way.
    WhenMessage(backend::ChatChannel::ParseMessage(history[i]));
  }
}

void ChatManager::RetryConnect() {
  if (client_ == nullptr) return;
  chatConnected = false;
  // One attempt at a time: a drop seen while a join or its wait is under way changes nothing.
  if (ReconnectInFlight()) return;
  Notice(ReconnectText);
  // The test comes before the increment, so counts 0, 1, 2 and 3 each start a wait. If those four
  // joins fail, the next call finds 4 and gives up until StartOver resets the count.
  if (retryCount <= retryCountMax) {
    ++retryCount;
    retryRoutine_ = StartRoutine(RetryRoutine(this));
    return;
  }
  Notice(GaveUpText);
}

void ChatManager::StartOver() {
  // A new start (a send, a resume): the tries of an earlier drop do not count against it, but
  // a reconnect already under way is left to finish.
  if (ReconnectInFlight()) return;
  retryCount = 0;
  RetryConnect();
}

engine::Routine ChatManager::RetryRoutine(ChatManager* self) {
  co_await engine::WaitUnscaled(retryDelay);
  // From here joining_ alone marks the attempt. A handle still held when the join fails could make
  // RetryConnect take the finished wait for a running one.
  self->retryRoutine_ = {};
  self->Join();
}

void ChatManager::WhenPaused(bool pausedNow) {
  if (pausedNow) {
    paused = true;
    return;
  }
  // A resume with no recorded pause before it is ignored.
  if (!paused) return;
  paused = false;
  if (!IsChatConnecting()) StartOver();
}

// Checks run in order: connection, ban, then content, so a banned player sees the ban text even
// for an empty line. A line sent while disconnected is not queued; it only starts a reconnect, and
// the player has to send it again.
void ChatManager::SendChat(const std::string& message) {
  if (client_ == nullptr) return;
  if (!IsChatConnecting()) {
    StartOver();
    return;
  }
  if (DatabaseManager::IsInstance() && DatabaseManager::Instance().userInfoTable.Value(UserInfoTable::chatBan) != 0) {
    Alarm(BannedText);
    return;
  }
  const std::string cleaned = ChatLineFormat::CleanTyped(message);
  if (cleaned.empty()) {
    Alarm(EmptyText);
    return;
  }
  int costume = 0;
  if (DatabaseManager::IsInstance())
    costume = static_cast<int>(DatabaseManager::Instance().equipmentTable.Value(EquipmentTable::Costume));
  const std::string label = ChatLineFormat::RankLabel(MyRanks());
  client_->Chat().Send(ChatLineFormat::Outgoing(costume, label, cleaned));
}

void ChatManager::WhenMessage(const backend::ChatLine& line) {
  const auto received = ChatLineFormat::Parse(line.text, CostumeCount());
  if (!received) {
    engine::Log::Warning("Chat line {} dropped: not in the game's form", line.id);
    return;
  }
  // Without the empty test, a line that has no sender id would count as the player's own whenever
  // the account id is empty too.
  const bool mine = !line.senderInDate.empty() && line.senderInDate == client_->AccountInDate();
  Notice(ChatLineFormat::Display(*received, line.nickname, mine));
}

// Only NotJoined leads to a reconnect; the limit and ban cases just tell the player. Other errors
// pass without a message.
void ChatManager::WhenSendFailed(const backend::BackendResult& result) {
  if (result.GetErrorCode() == "12" || result.GetStatus() == 429) {
    Alarm(SpamText);
  } else if (result.GetErrorCode() == "ChatBanned") {
    Alarm(BannedText);
  } else if (result.GetErrorCode() == "NotJoined") {
    StartOver();
  }
}

void ChatManager::Alarm(const char* text) {
  if (PopupManager::IsInstance()) PopupManager::Instance().ShowAlarmMessage(text);
}

}  // namespace mageborn
