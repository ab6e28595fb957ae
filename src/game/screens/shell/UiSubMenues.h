#pragma once

#include "game/framework/SingletonComponent.h"

namespace mageborn {

// Marks the secondary menu's panel, so other screens can find it.
class UiSubMenues : public SingletonComponent<UiSubMenues> {
 public:
  UiSubMenues() : SingletonComponent(false) {}
};

}  // namespace mageborn
