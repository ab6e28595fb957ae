#pragma once

#include "game/framework/SingletonComponent.h"

namespace mageborn::backend {
class BackendClient;
}

namespace mageborn {

// Hosts the back-end's send queue for the whole run: starts it, delivers finished requests'
// callbacks on the main thread every frame, pauses it in the background and stops it at quit.
class PacketProxy : public SingletonComponent<PacketProxy> {
 public:
  explicit PacketProxy(backend::BackendClient& client) : client_(client) {}

 protected:
  void Awake() override;
  void Update() override;

 private:
  backend::BackendClient& client_;
};

}  // namespace mageborn
