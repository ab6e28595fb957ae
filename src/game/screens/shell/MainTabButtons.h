#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class Transform;
}  // namespace engine

// A main-menu button's screen: made from its template on the first press, shown again on
// later ones. A button without a template says the screen is still to come.
class MainTabButtons : public engine::Component {
 public:
  using ScreenTemplate = std::function<engine::GameObject&(engine::Transform& parent)>;
  static constexpr const char* UpdateComingText = "업데이트 예정 입니다.";

  // screenParent: where the screen is made (the in-game canvas); no template, no screen yet.
  explicit MainTabButtons(engine::Transform& screenParent, ScreenTemplate screenTemplate = {})
      : screenTemplate(std::move(screenTemplate)), screenParent(&screenParent) {}

  const ScreenTemplate screenTemplate;
  engine::Transform* const screenParent;
  engine::Ref<engine::GameObject> popupObject;

  void OnClickButton();

 protected:
  void Awake() override;
};

}  // namespace mageborn
