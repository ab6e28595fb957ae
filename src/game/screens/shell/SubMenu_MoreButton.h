#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reactive/Observable.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
}  // namespace engine

class UiRedDotBase;

// Folds and unfolds the secondary menu. While it is folded, the red dots of the buttons inside
// sit on this button instead.
class SubMenu_MoreButton : public engine::Component {
 public:
  enum class State { Opened = 0, Closed = 1 };
  static constexpr const char* MoreText = "더보기";
  static constexpr const char* CloseText = "닫기";

  struct Parts {
    engine::Image& icon;
    engine::Text* buttonText;
    std::string openSprite;
    std::string closeSprite;
    engine::GameObject& expandObject;       // the secondary menu
    std::vector<UiRedDotBase*> redDotBase;  // the dots of the buttons in it
  };

  explicit SubMenu_MoreButton(Parts parts);

  const engine::Ref<engine::Image> icon;
  const engine::Ref<engine::Text> buttonText;
  const std::string openSprite;
  const std::string closeSprite;
  engine::Observable<State> state{State::Closed};
  const engine::Ref<engine::GameObject> expandObject;
  const std::vector<UiRedDotBase*> redDotBase;

  void OnClickExpandButton();

 protected:
  void Start() override;

 private:
  void Apply(State s);
};

}  // namespace mageborn
