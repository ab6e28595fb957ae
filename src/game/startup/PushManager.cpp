/*
 * Gets a push token from the device and registers it with the back-end in two steps. Initialize
 * asks the device, whose answer only stores the token and raises canInit; the next Update sees the
 * flag and sends the token.
 */
#include "game/startup/PushManager.h"

#include "backend/client/BackendClient.h"
#include "engine/core/Log.h"
#include "platform/DeviceServices.h"

namespace mageborn {

void PushManager::Initialize() {
  if (device == nullptr || initialized_) return;
  // Set before the answer is known, so a device that reports no push is not asked again.
  initialized_ = true;
  engine::Ref<PushManager> self(this);
  device->CheckPushAvailability([self](bool available, const std::string& token) {
    if (!self) return;
    if (!available) {
      engine::Log::Warning("Push is not available on this device");
      return;
    }
    engine::Log::Info("Push token received");
    self->token_ = token;
    self->canInit = true;
  });
}

void PushManager::Update() {
  if (!canInit) return;
  // Lowered before sending, so one answer leads to one registration instead of one every frame.
  canInit = false;
  if (client == nullptr) return;
  ++registrations_;
  client->RegisterPushTokenAsync(token_, "desktop", [](const backend::BackendResult& result) {
    if (result.IsSuccess()) {
      engine::Log::Info("Push token registered");
    } else {
      engine::Log::Warning("Push token registration failed {}", result.GetStatusCode());
    }
  });
}

}  // namespace mageborn
