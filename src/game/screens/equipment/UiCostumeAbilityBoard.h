#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/reactive/Subscription.h"

namespace mageborn {

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class ContinueOpenButton;
class UiCostumeAbilityCell;
class UiCostumProbView;
struct CostumeData;

// One costume with its option slots: re-roll (held to repeat), locks and wearing.
class UiCostumeAbilityBoard : public engine::Component {
 public:
  const CostumeData* costumeData = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* uidescriptionBoard = nullptr;
  engine::Transform* cellParent = nullptr;
  std::vector<UiCostumeAbilityCell*> abilityCells;
  engine::GameObject* notExistText = nullptr;
  engine::GameObject* abilityGachaButton = nullptr;
  engine::GameObject* costumeEquipButton = nullptr;
  engine::Image* costumePicture = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* equipText = nullptr;
  ContinueOpenButton* continueOpenButton = nullptr;
  UiCostumProbView* probView = nullptr;
  int price = 0;

  void Initialize(const CostumeData& costume);
  void UpdatePrice();
  void OnClickEquipButton();
  void OnClickGachaButton();
  void GachaSLots();
  void RefreshUi();

  static UiCostumeAbilityBoard& Build(engine::Transform& parent, engine::Transform& popupParent);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::SubscriptionBag disposable_;
};

}  // namespace mageborn
