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

  explicit UiCostumeCell(const Parts& parts)
      : picture(&parts.picture),
        nameText(&parts.nameText),
        selectframe(&parts.selectframe),
        selectedObject(&parts.selectedObject) {}

  const CostumeData* costumeData = nullptr;
  engine::Image* const picture;
  engine::Text* const nameText;
  engine::GameObject* const selectframe;
  engine::GameObject* const selectedObject;
  std::function<void(const CostumeData&)> onClick;

  void Initialize(const CostumeData& costume);
  void OnClickCostume();

  static UiCostumeCell& Build(engine::Transform& parent);

 private:
  bool subscribed_ = false;
};

}  // namespace mageborn
