#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The summon level: "LV : N" with the progress to the next level, from the shared draw count.
class UiGachaPopup : public engine::Component {
 public:
  UiGachaPopup(engine::Image& gaugeImage, engine::Text& gaugeDescription, engine::Text& gachaLevelText)
      : gaugeImage(&gaugeImage), gaugeDescription(&gaugeDescription), gachaLevelText(&gachaLevelText) {}

  engine::Image* const gaugeImage;
  engine::Text* const gaugeDescription;
  engine::Text* const gachaLevelText;

  int GachaLevel() const;
  void WhenGachaNumChanged(float num);

  static UiGachaPopup& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
