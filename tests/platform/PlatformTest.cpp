/*
 * Exercises the local identity store and the desktop device services against real files,
 * environment variables and child processes. The tests write into a fresh temporary folder where
 * they need files, and remove it at the end. Persistence is checked by building a second object on
 * the same path, so the file is the sole link between the two. Callback results are captured by
 * reference and read right after the call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/DesktopDeviceServices.h"
#include "platform/LocalGameServices.h"

namespace mageborn::platform {
namespace {

std::filesystem::path TempDir() {
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string. The
  // returned pointer refers to that string and is copied into the path before the string goes
  // away.
  std::string pattern = (std::filesystem::temp_directory_path() / "mageborn-platform-XXXXXX").string();
  return mkdtemp(pattern.data());
}

TEST(LocalGameServicesTest, IdentityIsMadeOnceKeptPrivateAndItsSecretIsNotTheEmail) {
  auto dir = TempDir();
  auto file = dir / "identity.json";
  LocalGameServices first(file);
  bool ok = false;
  first.Authenticate([&](bool success) { ok = success; });
  ASSERT_TRUE(ok);
  EXPECT_NE(first.GetSecret(), first.GetEmail());
  EXPECT_EQ(first.GetSecret().size(), 64u);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds, leaving the permissions: read and
  // write for the owner, nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600);

  LocalGameServices second(file);
  second.Authenticate({});
  EXPECT_EQ(second.GetEmail(), first.GetEmail());
  EXPECT_EQ(second.GetSecret(), first.GetSecret());

  // A damaged file gives a fresh identity instead of a crash.
  std::ofstream(file) << "{not json";
  LocalGameServices third(file);
  third.Authenticate({});
  EXPECT_TRUE(third.IsAuthenticated());
  EXPECT_NE(third.GetEmail(), first.GetEmail());
  std::filesystem::remove_all(dir);
}

TEST(DesktopDeviceServicesTest, OnlyPlainWebAddressesAreOpenable) {
  EXPECT_TRUE(DesktopDeviceServices::IsOpenableUrl("https://example.org/cafe"));
  EXPECT_FALSE(DesktopDeviceServices::IsOpenableUrl("file:///etc/passwd"));
  EXPECT_FALSE(DesktopDeviceServices::IsOpenableUrl("https://a.b/x y"));
  EXPECT_FALSE(DesktopDeviceServices::IsOpenableUrl("https://a.b/\n;rm"));
  EXPECT_FALSE(DesktopDeviceServices::IsOpenableUrl("javascript:alert(1)"));
}

TEST(DesktopDeviceServicesTest, PushTokenIsStableAcrossRuns) {
  auto dir = TempDir();
  std::string a, b;
  // This temporary object is gone after its statement, so the equal token below must come from the
  // token file.
  DesktopDeviceServices({}, dir / "token").CheckPushAvailability([&](bool ok, const std::string& t) {
    ASSERT_TRUE(ok);
    a = t;
  });
  DesktopDeviceServices({}, dir / "token").CheckPushAvailability([&](bool, const std::string& t) { b = t; });
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a, b);
  std::filesystem::remove_all(dir);
}

// Child processes of this one, running or exited but never waited for.
int ChildProcesses() {
  int children = 0;
  const std::string self = std::to_string(getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: the command may hold spaces, so read after its closing parenthesis.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) continue;
    // With "12 (my app) S 7", skipping the parenthesis and the space leaves "S 7", so the state is
    // S and the parent is 7.
    std::istringstream rest(line.substr(close + 2));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == self) ++children;
  }
  return children;
}

TEST(DesktopDeviceServicesTest, TheAddressOpenerIsWaitedFor) {
  auto dir = TempDir();
  const auto opener = dir / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  // The stub folder becomes the whole search path, so the stub is found instead of a real opener.
  // Its interpreter has an absolute path and exit is built into the shell, so it needs nothing
  // else from PATH.
  setenv("PATH", dir.c_str(), 1);
  DesktopDeviceServices device({}, dir / "token");
  ASSERT_TRUE(device.OpenUrl("https://example.org/terms"));
  ASSERT_TRUE(device.OpenUrl("https://example.org/cafe"));
  setenv("PATH", oldPath.c_str(), 1);
  // Once both openers exit nothing of them may stay behind.
  int children = -1;
  // Starting at -1 forces at least one count. Polling ends at the first zero, or after 300 waits
  // of 10 ms, about three seconds.
  for (int i = 0; i < 300 && children != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    children = ChildProcesses();
  }
  EXPECT_EQ(children, 0);
  std::filesystem::remove_all(dir);
}

TEST(DesktopDeviceServicesTest, AReviewWithNoStoreReportsWhy) {
  std::string error;
  auto dir = TempDir();
  DesktopDeviceServices({}, dir / "token").RequestReview([&](const std::string& e) { error = e; });
  // The string starts empty, so text in it proves that the callback ran and gave a reason.
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mageborn::platform
