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

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> buttonText;
  std::string openSprite;
  std::string closeSprite;
  engine::Observable<State> state{State::Closed};
  engine::Ref<engine::GameObject> expandObject;
  std::vector<UiRedDotBase*> redDotBase;

  void OnClickExpandButton();

 protected:
  void Start() override;

 private:
  void Apply(State s);
};

}  // namespace mageborn
