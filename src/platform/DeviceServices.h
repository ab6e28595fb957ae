#pragma once

#include <functional>
#include <string>

namespace mageborn::platform {

// What else the game asks of the phone: push registration, the store review prompt, opening an
// address, and restarting the app. Each phone build replaces the desktop implementation.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  // Calls back once the push client is ready ("available") with this device's token.
  virtual void CheckPushAvailability(std::function<void(bool available, const std::string& token)> done) = 0;
  // Calls back with an empty text on success or an error description.
  virtual void RequestReview(std::function<void(const std::string& error)> done) = 0;
  // Only http and https addresses are opened; returns false for anything else.
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual void RestartApplication() = 0;
};

}  // namespace mageborn::platform
