#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

struct PetServerData;
struct PetTableData;

// One pet in the bag: its picture, what it adds, and the button that rents, buys or wears it.
class UiPetView : public engine::Component {
 public:
  static constexpr const char* normalButtonSprite = "images/ui/button_green";
  static constexpr const char* equipButtonSprite = "images/ui/button_grey";

  const PetTableData* petData = nullptr;
  PetServerData* petServerData = nullptr;
  engine::Image* petIcon = nullptr;
  engine::Text* petName = nullptr;
  engine::Text* description2 = nullptr;
  engine::Text* buttonDescription = nullptr;
  engine::Image* button = nullptr;
  engine::GameObject* adIcon = nullptr;
  engine::GameObject* gemIcon = nullptr;
  // Runs after any change the cell made, so the bag shows it.
  std::function<void()> changed;

  void Initialize(const PetTableData& row);
  void UpdateUi();
  void OnClickGetButton();
  void BuyPetRoutine();
  void BuyFreePet();

  static UiPetView& Build(engine::Transform& parent);

 private:
  bool initialized_ = false;
};

}  // namespace mageborn
