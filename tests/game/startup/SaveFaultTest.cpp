/*
 * Damages, fills up or shares the save folder on purpose and checks that the player is asked and
 * no progress is lost. The first fixture makes a healthy save with a backup, damages the file and
 * relaunches the game on it; the second puts the save on a tiny file system and follows one gold
 * value through failing and succeeding saves. The third starts the real binary to test the folder
 * lock between processes. Where a save and a game live side by side, the save is declared first,
 * so the game is destroyed before it.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/SaveManager.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/framework/UiYesNoPopup.h"
#include "game/startup/GameEscapeManager.h"
#include "game/startup/StartupFault.h"
#include "platform/DataFolderLock.h"
#include "tests/game/startup/StartupFixture.h"

extern char** environ;

namespace mageborn::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as empty.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Made for polling: it gives null while there is no popup manager yet, as well as when no yes/no
// popup is open.
UiYesNoPopup* OpenQuestion() {
  if (!PopupManager::IsInstance()) return nullptr;
  for (engine::GameObject* p : PopupManager::Instance().OpenPopups()) {
    if (auto* q = p->GetComponent<UiYesNoPopup>()) return q;
  }
  return nullptr;
}

// Needs a child named Label that carries a Text.
std::string ButtonLabel(engine::Button* b) {
  return b->gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text;
}

class SaveFaultTest : public StartupTest {
 protected:
  fs::path File() const { return dir_ / "mageborn.db"; }

  // The result of Open is not checked here, because a damaged file is expected to fail; callers
  // look at backend() or fault() instead.
  std::unique_ptr<EmbeddedSave> NewSave() {
    GameBackend::EmbeddedOptions o;
    o.fastPasswordHash = true;
    o.backups = EmbeddedSave::DefaultBackups();
    auto save = std::make_unique<EmbeddedSave>(File(), o);
    save->Open();
    return save;
  }

  // A named player with this much gold, saved; closing the save leaves a backup of it.
  void PlayAndQuit(float gold) {
    auto save = NewSave();
    ASSERT_TRUE(save->backend());
    {
      GameLaunch game(dir_, *save);
      ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown() || StartEnabled(); }));
      // The board appears on a first run only, so the name is given just when it is asked for.
      if (NickNameBoardShown()) NameThePlayer("손상시험");
      ASSERT_TRUE(game.StepUntil([] { return StartEnabled(); }));
      DatabaseManager::Instance().goodsTable.GetTableData("Gold")->Set(gold);
      // Forces the save now, so the gold is stored before the game and then the save go out of
      // scope.
      SaveManager::Instance().SyncDatasForce();
    }
  }
};

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

// Three ways for a file to stop being a usable database: its start overwritten, its end missing,
// its content replaced. The second test below uses entry 0, so the order matters.
const Damage kDamages[] = {
    {"garbage header",
     [](const fs::path& f) {
       // Opening for both reading and writing keeps the rest of the file; a plain output stream
       // would empty it first.
       std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
       io.write(std::string(4096, '\x5a').data(), 4096);
     }},
    {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 3); }},
    {"another program's file",
     [](const fs::path& f) {
       std::ofstream out(f, std::ios::binary | std::ios::trunc);
       out << "\x89PNG\r\n\x1a\n" << std::string(3000, '\x01');
     }},
};

TEST_F(SaveFaultTest, ADamagedSaveAsksBeforeAnythingTouchesItAndTheBackupRestoresItsProgress) {
  PlayAndQuit(12345);
  const fs::path backups = dir_ / "backups";
  ASSERT_FALSE(fs::is_empty(backups));
  // Each round starts from this healthy copy, so the damages do not add up.
  const std::string good = ReadAll(File());
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    { std::ofstream(File(), std::ios::binary | std::ios::trunc) << good; }
    d.apply(File());
    const std::string damaged = ReadAll(File());
    auto save = NewSave();
    ASSERT_TRUE(save->fault());
    GameLaunch game(dir_, *save);
    ASSERT_TRUE(game.StepUntil([] { return OpenQuestion() != nullptr; }));
    // Half a minute is not needed, but a few frames are: anything that would write to the file
    // while the question is open gets its chance before the comparison below.
    game.Steps(30);
    UiYesNoPopup& question = *OpenQuestion();
    // Named in full, a long path as its folder and its name.
    EXPECT_NE(question.description->text.find(dir_.string()), std::string::npos);
    EXPECT_NE(question.description->text.find("mageborn.db"), std::string::npos);
    EXPECT_EQ(ButtonLabel(question.yesButton.get()), StartupFault::kFromBackupAnswer);
    EXPECT_EQ(ButtonLabel(question.noButton.get()), StartupFault::kQuitAnswer);
    EXPECT_FALSE(StartEnabled());
    EXPECT_EQ(ReadAll(File()), damaged) << "byte for byte as it was";
  }

  // Starting over: the damaged file is kept aside as it was, the backup's progress comes back.
  const std::string damaged = ReadAll(File());
  auto save = NewSave();
  GameLaunch game(dir_, *save);
  ASSERT_TRUE(game.StepUntil([] { return OpenQuestion() != nullptr; }));
  OpenQuestion()->yesButton->Press();
  ASSERT_TRUE(game.StepUntil([] { return StartEnabled(); }));
  EXPECT_FALSE(NickNameBoardShown()) << "the same account, not a new one";
  EXPECT_EQ(DatabaseManager::Instance().goodsTable.GetCurrentGoods("Gold"), 12345.f);
  ASSERT_FALSE(save->setAsideAs().empty());
  EXPECT_EQ(save->setAsideAs().parent_path(), dir_);
  EXPECT_EQ(ReadAll(save->setAsideAs()), damaged);
}

// One damaged file serves three launches in a row, which works because the first two must leave it
// unchanged. Each of those has its own block, so game and save are gone before the bytes are
// compared.
TEST_F(SaveFaultTest, WithoutABackupStartingOverIsANewAccountAndQuittingLeavesTheFile) {
  PlayAndQuit(500);
  fs::remove_all(dir_ / "backups");
  kDamages[0].apply(File());
  const std::string damaged = ReadAll(File());
  {
    auto save = NewSave();
    GameLaunch game(dir_, *save);
    ASSERT_TRUE(game.StepUntil([] { return OpenQuestion() != nullptr; }));
    OpenQuestion()->noButton->Press();
    game.Steps(2);
    EXPECT_TRUE(game.engine().quitRequested());
    // Quitting at the question counts as a failed start, hence 1 and not 0.
    EXPECT_EQ(game.engine().exitCode(), 1);
  }
  EXPECT_EQ(ReadAll(File()), damaged);
  {
    // No quit popup exists yet: the back key leaves at once, and the file is left as it is.
    auto save = NewSave();
    GameLaunch game(dir_, *save);
    ASSERT_TRUE(game.StepUntil([] { return OpenQuestion() != nullptr; }));
    game.engine().input().OnKey(engine::Key::Escape, true);
    game.Steps(2);
    EXPECT_TRUE(game.engine().quitRequested());
  }
  EXPECT_EQ(ReadAll(File()), damaged);

  auto save = NewSave();
  GameLaunch game(dir_, *save);
  ASSERT_TRUE(game.StepUntil([] { return OpenQuestion() != nullptr; }));
  EXPECT_EQ(ButtonLabel(OpenQuestion()->yesButton.get()), StartupFault::kNewAccountAnswer);
  OpenQuestion()->yesButton->Press();
  ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown(); }));
  EXPECT_EQ(ReadAll(save->setAsideAs()), damaged);
}

// The save folder on a small file system of its own, filled up on purpose.
class FullDiskTest : public SaveFaultTest {
 protected:
  void SetUp() override {
    SaveFaultTest::SetUp();
    mount_ = dir_ / "small";
    fs::create_directories(mount_);
    // A file system of 8 MB can be filled quickly and without touching the real disk. A skip in
    // SetUp leaves out the test body, but TearDown still runs.
    if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=8m") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
    }
    mounted_ = true;
  }
  void TearDown() override {
    // Unmounts only what was mounted, and before the base cleans up. MNT_DETACH lets it succeed
    // even if a file on the mount is still open.
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
    SaveFaultTest::TearDown();
  }

  // To the last byte: a few kilobytes left would still take a small commit.
  void FillUp() {
    const int fd = ::open((mount_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string chunk(64 * 1024, 'f');
    // Writes blocks of 64 KB until one no longer fits, then halves the size down to a single byte,
    // so the space left shrinks to nothing.
    for (std::size_t size = chunk.size(); size > 0; size /= 2) {
      while (::write(fd, chunk.data(), size) == static_cast<ssize_t>(size)) {}
    }
    ::close(fd);
  }
  // The Goods row as stored, read by a connection of its own.
  std::string StoredGoods() {
    sqlite3* db = nullptr;
    std::string data;
    if (sqlite3_open_v2((mount_ / "mageborn.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(db, "SELECT data FROM player_rows WHERE table_name = 'Goods'", -1, &stmt, nullptr);
      // Copied into a string at once, because SQLite's pointer is no longer valid after the
      // finalize.
      if (sqlite3_step(stmt) == SQLITE_ROW) data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      sqlite3_finalize(stmt);
    }
    // SQLite wants the handle closed even when opening failed, and accepts null here.
    sqlite3_close(db);
    return data;
  }

  fs::path mount_;
  bool mounted_ = false;
};

TEST_F(FullDiskTest, ASaveOntoAFullDiskFailsVisiblyKeepsTheProgressAndLandsOnceThereIsSpace) {
  GameBackend::EmbeddedOptions o;
  o.fastPasswordHash = true;
  o.backups = EmbeddedSave::DefaultBackups();
  EmbeddedSave save(mount_ / "mageborn.db", o);
  ASSERT_TRUE(save.Open());
  GameLaunch game(mount_, save);
  ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown(); }));
  NameThePlayer("꽉찬디스크");
  ASSERT_TRUE(game.StepUntil([] { return StartEnabled() && SaveManager::Instance().autoSaveStarted(); }));
  // The first periodic save goes out at once; let it land before the value it carries changes.
  ASSERT_TRUE(game.StepUntil([] { return DatabaseManager::Instance().client().Queue().UnprocessedCount() == 0; }));
  auto& gold = *DatabaseManager::Instance().goodsTable.GetTableData("Gold");
  gold.Set(111);
  // A known starting point: 111 is stored before the disk is filled.
  ASSERT_TRUE(SaveManager::Instance().SyncDatasForce());
  const PlayerDataClient& client = DatabaseManager::Instance().client();

  FillUp();
  // The WAL is reused from its start while it can be: saves go on landing until one needs new
  // space, as on a disk that has been filling up for a while.
  auto failureNotices = [] {
    const auto texts = PopupTexts();
    return std::count(texts.begin(), texts.end(), SaveManager::kSaveFailed);
  };
  // The last gold value whose save left nothing unsaved.
  float stored = 111;
  // Every save carries a new value, so the stored row tells which one landed. If saves 1 to 39
  // land and save 40 fails, stored is 150 and gold stands at 151. The cap of 500 ends the loop if
  // no save fails.
  for (int i = 1; i <= 500 && failureNotices() == 0; ++i) {
    gold.Set(111 + i);
    SaveManager::Instance().SyncDatasInQueue();
    ASSERT_TRUE(game.StepUntil([] { return DatabaseManager::Instance().client().Queue().UnprocessedCount() == 0; }));
    // The queue is empty before the popup is up, so the notice gets two frames to appear.
    game.Steps(2);
    if (client.unsaved().Empty()) stored = gold.Value();
  }
  ASSERT_EQ(failureNotices(), 1);
  const float kept = gold.Value();
  EXPECT_GT(kept, stored) << "the last save did not land";
  EXPECT_FALSE(client.unsaved().Empty());
  EXPECT_FALSE(SaveManager::Instance().SyncDatasForce()) << "not reported as saved";
  // The gold of the stored row: what was acknowledged, or newer when part of the failed save
  // still landed.
  const auto storedGold = [&] {
    // Finds the number right after the key; stof stops at the closing quote. A missing entry gives
    // -1, which is below any stored value and fails the check.
    const std::string row = StoredGoods();
    const std::string key = "\"Gold\":{\"N\":\"";
    const auto at = row.find(key);
    return at == std::string::npos ? -1.f : std::stof(row.substr(at + key.size()));
  };
  EXPECT_GE(storedGold(), stored) << "what was stored stays";
  SaveManager::Instance().SyncDatasInQueue();
  game.Steps(30);
  EXPECT_EQ(failureNotices(), 1) << "told once, not at every save";
  EXPECT_EQ(gold.Value(), kept) << "the local value stays";

  // Quitting now would lose it: the game asks first.
  GameEscapeManager::Instance().OnClickApplicationQuitButton();
  ASSERT_NE(OpenQuestion(), nullptr);
  EXPECT_EQ(OpenQuestion()->description->text, GameEscapeManager::kQuitUnsaved);
  OpenQuestion()->noButton->Press();
  game.Steps(2);
  // Answering no keeps the game running, so the unsaved gold can still be stored below.
  EXPECT_FALSE(game.engine().quitRequested());

  // FillUp closed its descriptor, so removing the file really frees the space; an open file would
  // go on holding it.
  fs::remove(mount_ / "filler");
  // The gold is not set again: what lands now is the value kept since the failure.
  SaveManager::Instance().SyncDatasInQueue();
  ASSERT_TRUE(game.StepUntil([&] { return client.unsaved().Empty(); }));
  EXPECT_EQ(storedGold(), kept);
}

// The real game, twice on one data folder.
class SecondCopyTest : public StartupTest {
 protected:
  // Starts the game without waiting for it, so two copies can run at once; the caller must pass
  // the pid to ExitStatus to collect it. The child gets just the four variables listed here, not
  // the test's own environment.
  pid_t Launch(const std::vector<std::string>& extra, const fs::path& log) {
    std::vector<std::string> args = {MAGEBORN_BINARY_DIR "/mageborn", "--headless"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"XDG_DATA_HOME=" + dir_.string(), "HOME=" + dir_.string(), "SDL_AUDIODRIVER=dummy",
                                    "SDL_VIDEODRIVER=offscreen"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Comes after the open, so that error output follows standard output into the log.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }
  static int ExitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal comes back negative, so a killed game cannot be mistaken for one that exited with a
    // code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
};

TEST_F(SecondCopyTest, ASecondCopyIsRefusedWhileTheFirstRunsAndAllowedOnceItIsKilled) {
  const fs::path data = dir_ / "mageborn";
  // Without --frames this copy keeps running until it is killed below.
  const pid_t first = Launch({}, dir_ / "first.log");
  // Wait until the first copy holds the folder.
  bool held = false;
  // Waits up to 400 x 25 ms = 10 s. The probing lock is a temporary that ends with its statement,
  // so it is gone before the next round.
  for (int i = 0; i < 400 && !held; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (fs::exists(data)) held = platform::DataFolderLock(data).heldElsewhere();
  }
  ASSERT_TRUE(held) << ReadAll(dir_ / "first.log");

  EXPECT_EQ(ExitStatus(Launch({"--frames", "5"}, dir_ / "second.log")), 1);
  EXPECT_NE(ReadAll(dir_ / "second.log").find("already running"), std::string::npos);

  ::kill(first, SIGKILL);
  // Waiting for the killed process also makes sure it is gone before the third copy starts. A
  // killed process cannot tidy up, so the third run shows that no stale lock stays behind.
  EXPECT_EQ(ExitStatus(first), -SIGKILL);
  EXPECT_EQ(ExitStatus(Launch({"--frames", "5"}, dir_ / "third.log")), 0) << ReadAll(dir_ / "third.log");
}

}  // namespace
}  // namespace mageborn::test
