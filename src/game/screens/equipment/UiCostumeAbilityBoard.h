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
  struct Parts {
    engine::Text& nameText;
    engine::Text& uidescriptionBoard;
    engine::Transform& cellParent;           // the option slots' column
    engine::GameObject& notExistText;        // shown while the costume is not owned
    engine::GameObject& abilityGachaButton;  // the re-roll, shown while owned
    engine::GameObject& costumeEquipButton;  // shown while owned
    engine::Image& costumePicture;
    engine::Text& priceText;
    engine::Text* equipText;                 // the equip button's label, if it has one
    ContinueOpenButton& continueOpenButton;  // on the re-roll, repeats while held
    UiCostumProbView& probView;
  };

  explicit UiCostumeAbilityBoard(const Parts& parts)
      : nameText(&parts.nameText),
        uidescriptionBoard(&parts.uidescriptionBoard),
        cellParent(&parts.cellParent),
        notExistText(&parts.notExistText),
        abilityGachaButton(&parts.abilityGachaButton),
        costumeEquipButton(&parts.costumeEquipButton),
        costumePicture(&parts.costumePicture),
        priceText(&parts.priceText),
        equipText(parts.equipText),
        continueOpenButton(&parts.continueOpenButton),
        probView(&parts.probView) {}

  const CostumeData* costumeData = nullptr;
  engine::Text* const nameText;
  engine::Text* const uidescriptionBoard;
  engine::Transform* const cellParent;
  std::vector<UiCostumeAbilityCell*> abilityCells;
  engine::GameObject* const notExistText;
  engine::GameObject* const abilityGachaButton;
  engine::GameObject* const costumeEquipButton;
  engine::Image* const costumePicture;
  engine::Text* const priceText;
  engine::Text* const equipText;
  ContinueOpenButton* const continueOpenButton;
  UiCostumProbView* const probView;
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
