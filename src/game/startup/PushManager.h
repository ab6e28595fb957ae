#pragma once

#include <string>

#include "game/framework/SingletonComponent.h"

namespace mageborn::backend {
class BackendClient;
}
namespace mageborn::platform {
class DeviceServices;
}

namespace mageborn {

// Push registration: once the push client is ready, the device token is registered with the
// back-end once per run, so operators can send push messages.
class PushManager : public SingletonComponent<PushManager> {
 public:
  PushManager(backend::BackendClient* client, platform::DeviceServices* device) : client(client), device(device) {}

  backend::BackendClient* const client;
  platform::DeviceServices* const device;
  bool canInit = false;

  void Initialize();
  int registrations() const { return registrations_; }

 protected:
  void Update() override;

 private:
  std::string token_;
  bool initialized_ = false;
  int registrations_ = 0;
};

}  // namespace mageborn
