/*
 * Ties the back-end's send queue to the application's life cycle. Awake starts the queue and
 * subscribes to pause and quit, and Update then polls for finished work.
 */
#include "game/data/player/PacketProxy.h"

#include <chrono>

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace mageborn {

void PacketProxy::Awake() {
  SingletonComponent::Awake();
  backend::SendQueue& queue = client_.Queue();
  // The queue belongs to the client and may already be running, so it is started only when idle.
  if (!queue.IsRunning()) {
    queue.Start(true, [](const std::string& e) { engine::Log::Error("Packet proxy error {}", e); });
  }
  Own(engine().applicationPaused.Subscribe([this](bool paused) {
    if (paused) {
      client_.Queue().Pause();
    } else {
      client_.Queue().Resume();
    }
  }));
  Own(engine().applicationQuitting.Subscribe([this] {
    engine::Log::Info("StopSendQueue");
    // Writes still waiting (a level-up just before quitting) go out before the worker ends.
    if (!client_.Queue().Finish(std::chrono::seconds(5))) engine::Log::Warning("send queue stopped with writes unsent");
  }));
}

void PacketProxy::Update() {
  client_.Queue().Poll();
  client_.PollAsync();
}

}  // namespace mageborn
