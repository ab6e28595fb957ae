#pragma once

#include <functional>
#include <utility>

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
  struct Parts {
    engine::Image& petIcon;
    engine::Text& petName;
    engine::Text& description2;       // what the pet adds
    engine::Text* buttonDescription;  // the get button's label, if it has one
    engine::Image* button;            // the get button's face, if it has one
    engine::GameObject& adIcon;       // badge: rented for an ad
    engine::GameObject& gemIcon;      // badge: bought for blue stones
  };

  UiPetView(const Parts& parts, std::function<void()> changed)
      : petIcon(&parts.petIcon),
        petName(&parts.petName),
        description2(&parts.description2),
        buttonDescription(parts.buttonDescription),
        button(parts.button),
        adIcon(&parts.adIcon),
        gemIcon(&parts.gemIcon),
        changed(std::move(changed)) {}

  engine::Image* const petIcon;
  engine::Text* const petName;
  engine::Text* const description2;
  engine::Text* const buttonDescription;
  engine::Image* const button;
  engine::GameObject* const adIcon;
  engine::GameObject* const gemIcon;
  // Runs after any change the cell made, so the bag shows it.
  const std::function<void()> changed;

  void Initialize(const PetTableData& row);
  void UpdateUi();
  void OnClickGetButton();
  void BuyPetRoutine();
  void BuyFreePet();

  // `changed` runs after any change the cell made.
  static UiPetView& Build(engine::Transform& parent, std::function<void()> changed = {});

 private:
  bool initialized_ = false;
};

}  // namespace mageborn
