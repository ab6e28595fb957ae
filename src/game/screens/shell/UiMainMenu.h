#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/screens/shell/MainTabButtons.h"

namespace mageborn {

namespace engine {
class Transform;
}

class SubMenu_MoreButton;
class UiRedDotBase;

// The field's main menu at the top right: six main buttons, the more button and the secondary
// menu it unfolds, each label once as its button's own text. Screens plug in by giving a
// button its template; the rest answer that they are still to come.
class UiMainMenu : public engine::Component {
 public:
  static constexpr std::string_view MainLabels[] = {"능력치", "스킬", "가방", "상점", "보너스", "전투"};
  static constexpr std::string_view SubLabels[] = {"미션", "패스", "코스튬", "도감", "포션", "우편", "랭킹", "설정"};

  struct Parts {
    std::vector<MainTabButtons*> buttons;  // main, then secondary, in label order
    SubMenu_MoreButton& moreButton;
    std::vector<UiRedDotBase*> redDots;
  };

  explicit UiMainMenu(Parts parts);

  const std::vector<MainTabButtons*> buttons;
  SubMenu_MoreButton* const moreButton;
  const std::vector<UiRedDotBase*> redDots;

  // Null for a label the menu does not have.
  MainTabButtons* Find(std::string_view label) const;

  // The screens by their button's label.
  using Screens = std::map<std::string, MainTabButtons::ScreenTemplate, std::less<>>;

  // screenParent: where opened screens are made (the in-game canvas).
  static UiMainMenu& Build(engine::Transform& parent, engine::Transform& screenParent, const Screens& screens = {});
};

}  // namespace mageborn
