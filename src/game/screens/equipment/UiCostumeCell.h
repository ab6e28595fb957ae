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
  const CostumeData* costumeData = nullptr;
  engine::Image* picture = nullptr;
  engine::Text* nameText = nullptr;
  engine::GameObject* selectframe = nullptr;
  engine::GameObject* selectedObject = nullptr;
  std::function<void(const CostumeData&)> onClick;

  void Initialize(const CostumeData& costume);
  void OnClickCostume();

  static UiCostumeCell& Build(engine::Transform& parent);

 private:
  bool subscribed_ = false;
};

}  // namespace mageborn
