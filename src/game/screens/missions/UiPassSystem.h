#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

class UiPassCell;

// The level pass: the steps of the group the player last chose ("passSelectedIdx"), the group
// buttons, and the button that buys the shown group's pass through the store.
class UiPassSystem : public engine::Component {
 public:
  static constexpr const char* Title = "성장패스";
  static constexpr const char* Notice = "알림";
  static constexpr const char* BuyText = "패스 구매";
  static constexpr const char* OwnedText = "보유중";
  static constexpr const char* AlreadyOwned = "이미 보유중입니다.";
  static constexpr const char* BuySuccess = "구매 성공!";

  struct Parts {
    engine::Text& passTitle;                                    // the board's title the page names when shown
    std::vector<std::pair<int, engine::Button*>> groupButtons;  // by group id
    engine::Button& passBuyButton;
    engine::Text& passBuyButtonText;
    engine::ScrollRect& cellList;  // the steps are made into it
  };

  explicit UiPassSystem(Parts parts);

  const engine::Ref<engine::Text> passTitle;
  engine::Transform* const cellParent;
  engine::ScrollRect* const cellList;
  std::vector<UiPassCell*> uiPassCellContainer;  // only grows; surplus cells are hidden
  const engine::Ref<engine::Button> passBuyButton;
  const engine::Ref<engine::Text> passBuyButtonText;
  std::string passShopId;
  const std::vector<std::pair<int, engine::Button*>> groupButtons;

  void Subscribe();
  void WhenSelectedIdxChanged(int group);
  void UpdatePassView(int groupId);
  void SetPassButton();
  void OnClickPassBuyButton();
  void RefreshPassView(int groupId);
  void WhenBuyComplete(const std::string& productId);
  int shownGroup() const { return shownGroup_; }

  // The page's content under `page`; `title` is the board's title the page names when shown.
  static UiPassSystem& Build(engine::Transform& page, engine::Text& title, engine::Vec2 size);

 protected:
  void Start() override { Subscribe(); }
  void OnEnable() override;

 private:
  void LightGroupButtons();
  int shownGroup_ = -1;
};

}  // namespace mageborn
