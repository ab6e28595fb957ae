#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/DeviceServices.h"

namespace mageborn::platform {

class DesktopDeviceServices : public DeviceServices {
 public:
  // argv is kept so a restart can run the same command line again.
  explicit DesktopDeviceServices(std::vector<std::string> argv, std::filesystem::path tokenFile = {});

  void CheckPushAvailability(std::function<void(bool available, const std::string& token)> done) override;
  void RequestReview(std::function<void(const std::string& error)> done) override;
  bool OpenUrl(const std::string& url) override;
  void RestartApplication() override;

  static bool IsOpenableUrl(const std::string& url);

 private:
  std::vector<std::string> argv_;
  std::filesystem::path tokenFile_;
};

}  // namespace mageborn::platform
