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

struct CostumeData;

// One costume in the list: its picture and name, lit while chosen, marked while worn.
class UiCostumeCell : public engine::Component {
 public:
  struct Parts {
    engine::Image& picture;
    engine::Text& nameText;
    engine::GameObject& selectframe;     // lit while chosen
    engine::GameObject& selectedObject;  // shown while worn
  };

  // `onClick` runs with the costume when the cell is touched.
  UiCostumeCell(const Parts& parts, std::function<void(const CostumeData&)> onClick)
      : picture(&parts.picture),
        nameText(&parts.nameText),
        selectframe(&parts.selectframe),
        selectedObject(&parts.selectedObject),
        onClick(std::move(onClick)) {}

  const CostumeData* costumeData = nullptr;
  engine::Image* const picture;
  engine::Text* const nameText;
  engine::GameObject* const selectframe;
  engine::GameObject* const selectedObject;
  const std::function<void(const CostumeData&)> onClick;

  void Initialize(const CostumeData& costume);
  void OnClickCostume();

  static UiCostumeCell& Build(engine::Transform& parent, std::function<void(const CostumeData&)> onClick);

 private:
  bool subscribed_ = false;
};

}  // namespace mageborn
