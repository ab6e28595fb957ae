#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/DesktopDeviceServices.h"
#include "platform/LocalGameServices.h"

namespace mageborn::platform {
namespace {

std::filesystem::path TempDir() {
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
  DesktopDeviceServices({}, dir / "token").CheckPushAvailability([&](bool ok, const std::string& t) { ASSERT_TRUE(ok); a = t; });
  DesktopDeviceServices({}, dir / "token").CheckPushAvailability([&](bool, const std::string& t) { b = t; });
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a, b);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mageborn::platform
