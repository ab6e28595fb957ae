#include "game/screens/social/ChatManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/BackendClient.h"
#include "game/startup/GameBackend.h"
#include "game/startup/PlayerData.h"
#include "tests/backend/http/ServerProcess.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn::testing {
namespace {

// One game's chat: its own client signed in to the shared server, its manager, what it showed.
struct ChatGame {
  std::unique_ptr<GameBackend> backend;
  ChatManager* chat = nullptr;
  std::vector<std::string> shown;
  engine::Subscription subscription;
};

class ChatManagerTest : public ScreensFixture {
 protected:
  ChatManagerTest()
      : server_({"--db", "sqlite://" + (dir() / "server.db").string(), "--admin-token-file", TokenFile()}) {}

  std::string TokenFile() {
    const std::filesystem::path file = dir() / "admin-token";
    std::ofstream(file) << kAdminToken << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    return file.string();
  }

  // A game signed in to the shared server as a named player, without its chat yet.
  ChatGame& SignedIn(const std::string& id, const std::string& nickname) {
    auto game = std::make_unique<ChatGame>();
    game->backend = GameBackend::Remote("http://127.0.0.1:" + std::to_string(server_.Port()));
    backend::BackendClient& client = game->backend->client();
    const backend::BackendResult signUp = client.SignUpCustom(id, "password-" + id);
    EXPECT_TRUE(signUp.IsSuccess()) << signUp.GetStatus() << " " << signUp.GetMessage();
    EXPECT_TRUE(client.LoginCustom(id, "password-" + id).IsSuccess());
    const backend::BackendResult named = client.UpdateNickname(nickname);
    EXPECT_TRUE(named.IsSuccess()) << named.GetStatus() << " " << named.GetErrorCode() << " " << named.GetMessage();
    games_.push_back(std::move(game));
    return *games_.back();
  }

  ChatGame& Join(const std::string& id, const std::string& nickname) {
    ChatGame* raw = &SignedIn(id, nickname);
    backend::BackendClient& client = raw->backend->client();
    engine::GameObject& keep = engine().scenes().persistentScene().CreateGameObject("Chat_" + id);
    raw->chat = &keep.AddComponent<ChatManager>(&client);
    raw->subscription = raw->chat->whenChatReceived.Subscribe([raw](const std::string& t) { raw->shown.push_back(t); });
    raw->chat->ConnectToChattingServer();
    EXPECT_TRUE(StepUntil([raw] { return raw->chat->chatConnected; }));
    return *raw;
  }

  // Frames (with a little real time for the server) until the condition holds, at most 10 s.
  bool StepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      for (auto& g : games_) g->backend->client().PollAsync();
      Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static bool Shows(const ChatGame& g, const std::string& part) {
    for (const std::string& s : g.shown) {
      if (s.find(part) != std::string::npos) return true;
    }
    return false;
  }

  static constexpr const char* kAdminToken = "chat-test-admin-token-0123456789abcdef";
  backend::test::ServerProcess server_;
  std::vector<std::unique_ptr<ChatGame>> games_;
};

TEST_F(ChatManagerTest, TwoGamesOnOneServerChatAndABanSilencesOne) {
  ASSERT_TRUE(server_.Running());
  ChatGame& a = Join("chat-a", "불꽃마법사");
  ChatGame& b = Join("chat-b", "얼음마법사");
  EXPECT_TRUE(Shows(a, ChatManager::JoinedText));

  a.chat->SendChat("안녕하세요 \u25D9 여러분");
  ASSERT_TRUE(StepUntil([&] { return Shows(b, "불꽃마법사:"); }));
  EXPECT_TRUE(Shows(b, "0\u25D9(초보자) 불꽃마법사:안녕하세요  여러분"));
  ASSERT_TRUE(StepUntil([&] { return Shows(a, "(초보자) 나:안녕하세요"); }));

  // The operator's ban is the server's to enforce: the next line of that player goes nowhere.
  backend::ApiRequest ban{
      "POST", "/v1/admin/players/" + a.backend->client().AccountInDate() + "/chat-ban", "", "", kAdminToken, ""};
  ASSERT_TRUE(b.backend->client().Call(ban).IsSuccess());
  b.shown.clear();
  a.chat->SendChat("들리나요");
  ASSERT_TRUE(StepUntil([&] { return !AlarmTexts().empty(); }));
  EXPECT_EQ(AlarmTexts(), (std::vector<std::string>{ChatManager::BannedText}));
  b.chat->SendChat("저는 들려요");
  ASSERT_TRUE(StepUntil([&] { return Shows(b, "나:저는 들려요"); }));
  EXPECT_FALSE(Shows(b, "들리나요"));
}

// As start-up installs it: the chat waits for the player's record and joins once it has loaded.
TEST_F(ChatManagerTest, AnInstalledChatJoinsWhenThePlayersRecordLoads) {
  ASSERT_TRUE(server_.Running());
  ChatGame& game = SignedIn("chat-start", "새내기");
  backend::BackendClient& client = game.backend->client();
  engine::GameObject& managers = engine().scenes().persistentScene().CreateGameObject("Managers");
  PlayerData& player = managers.AddComponent<PlayerData>(&client);
  game.chat = &ChatManager::Install(managers, &client);
  Wait(1);
  EXPECT_EQ(game.chat->joinAttempts(), 0);
  player.LoadUserNickName();
  ASSERT_TRUE(StepUntil([&] { return game.chat->chatConnected; }));
  EXPECT_TRUE(player.userInfoLoaded());
  EXPECT_EQ(game.chat->joinAttempts(), 1);
}

TEST_F(ChatManagerTest, ADropRejoinsAtMostFourTimesAndASendStartsAgain) {
  ASSERT_TRUE(server_.Running());
  ChatGame& a = Join("chat-drop", "떠돌이");
  const int before = a.chat->joinAttempts();
  server_.Stop(SIGTERM);
  // The closed connection reports the drop; rejoins follow 3 s apart and fail.
  ASSERT_TRUE(StepUntil([&] { return Shows(a, ChatManager::ReconnectText); }));
  ASSERT_TRUE(StepUntil([&] { return Shows(a, ChatManager::GaveUpText); }));
  EXPECT_EQ(a.chat->joinAttempts() - before, 4);
  EXPECT_FALSE(a.chat->chatConnected);
  Wait(10);
  EXPECT_EQ(a.chat->joinAttempts() - before, 4);

  ASSERT_FALSE(a.chat->ReconnectInFlight());
  ASSERT_FALSE(a.chat->IsChatConnecting());
  ASSERT_EQ(a.chat->retryCount, 4);
  a.chat->SendChat("누구 없나요");  // dropped, but the reconnect starts over
  EXPECT_EQ(a.chat->retryCount, 1);
  EXPECT_TRUE(a.chat->ReconnectInFlight());
  a.chat->SendChat("또");
  EXPECT_EQ(a.chat->retryCount, 1);  // one reconnect at a time
}

// Coming back to the app rejoins only a chat that was lost, and starts the attempts over.
TEST_F(ChatManagerTest, AResumeRejoinsOnlyALostChat) {
  ASSERT_TRUE(server_.Running());
  ChatGame& a = Join("chat-pause", "잠꾸러기");
  const int before = a.chat->joinAttempts();
  engine().NotifyPause(true);
  Wait(1);
  engine().NotifyPause(false);
  Step();
  EXPECT_EQ(a.chat->joinAttempts(), before);
  EXPECT_FALSE(a.chat->ReconnectInFlight());

  server_.Stop(SIGTERM);
  ASSERT_TRUE(StepUntil([&] { return Shows(a, ChatManager::GaveUpText); }));
  ASSERT_EQ(a.chat->retryCount, 4);
  engine().NotifyPause(false);  // a resume without a pause before it changes nothing
  EXPECT_EQ(a.chat->retryCount, 4);
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  EXPECT_EQ(a.chat->retryCount, 1);
  EXPECT_TRUE(a.chat->ReconnectInFlight());
}

}  // namespace
}  // namespace mageborn::testing
