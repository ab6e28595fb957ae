/*
 * Builds the common shell of the growth screens and handles their closing. BuildRoot makes a
 * hidden root with a dim, a panel, a title band and a close button; the concrete screen fills the
 * panel and is then added to the root, where WireClose connects the button. Closing only
 * deactivates the root, and the delayed saves go out from OnDisable.
 */
#include "game/screens/growth/UiGrowthScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/framework/ButtonSoundPlayer.h"

namespace mageborn {

void UiGrowthScreen::Close() { gameObject().SetActive(false); }

// Tied to disabling rather than to Close, so a screen hidden in another way sends its saves too.
void UiGrowthScreen::OnDisable() { DelayedServerSync::Instance().FlushAll(); }

UiGrowthScreen::Frame UiGrowthScreen::BuildRoot(engine::Transform& parent, std::string_view name,
                                                std::string_view title, engine::Vec2 size) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, std::string(name));
  UiStyle::RectOf(root).Stretch();
  // The dim takes the touches the panel does not, so the field below is not played by accident.
  auto& dim = root.AddComponent<engine::Image>();
  dim.color = engine::Color{0, 0, 0, 0.6f};
  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", size);
  engine::Text& band = UiStyle::TitleBand(frame.transform(), title);
  // The band leaves the top-right corner to the close button.
  UiStyle::RectOf(band.transform().parent()->gameObject()).sizeDelta.x = -300;
  engine::Button& close =
      UiStyle::TextButton(frame.transform(), "CloseButton", "닫기", {120, 88}, UiStyle::ButtonColor::Red);
  UiStyle::RectOf(close.gameObject()).Place({1, 1}, {-6, 10}, {120, 76});
  // Hidden before the content and the screen component are added, so a half-built screen is not
  // shown.
  root.SetActive(false);
  return {root, frame.gameObject(), band};
}

engine::GameObject& UiGrowthScreen::ListRow(engine::Transform& parent, std::string_view name, engine::Vec2 size) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, std::string(name));
  UiStyle::RectOf(root).sizeDelta = size;
  // The height is given twice: as the size of the rect and as the height a surrounding layout
  // should reserve.
  root.AddComponent<engine::LayoutElement>().preferredHeight = size.y;
  auto& back = root.AddComponent<engine::Image>();
  back.color = engine::Color{0.16f, 0.12f, 0.22f, 0.95f};
  back.cornerRadius = 14;
  back.frameColor = UiStyle::kGoldDark;
  back.frameWidth = 2;
  // The card does not catch touches itself; they are left to the controls on it and to what lies
  // behind.
  back.raycastTarget = false;
  return root;
}

engine::Image& UiGrowthScreen::IconFrame(engine::Transform& row, float size, float inset, float bottom) {
  using engine::UiStyle;
  engine::GameObject& iconFrame = UiStyle::Node(row, "IconFrame");
  UiStyle::RectOf(iconFrame).Place({0, 0.5f}, {12, 0}, {size, size});
  UiStyle::InsetFrame(iconFrame, UiStyle::kGold);
  engine::GameObject& icon = UiStyle::Node(iconFrame.transform(), "Icon");
  // The extra room goes under the icon only: with size 88, inset 8 and bottom 20, the icon gets an
  // area 72 wide and 52 high.
  UiStyle::RectOf(icon).Stretch(inset, inset + bottom, inset, inset);
  auto& iconImage = icon.AddComponent<engine::Image>();
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;
  return iconImage;
}

void UiGrowthScreen::WireClose(UiGrowthScreen& screen) {
  engine::GameObject& panel = *screen.panel;
  for (engine::Transform* child : panel.transform().children()) {
    // The button is found by the name BuildRoot gave it, among the panel's direct children.
    // Renaming or nesting it would leave it without a handler and without any error.
    if (child->gameObject().name() != "CloseButton") continue;
    auto* close = child->gameObject().GetComponent<engine::Button>();
    // The handler captures the screen by reference, so the subscription is handed to that same
    // screen to own.
    screen.Own(close->onClick.Subscribe([&screen] { screen.Close(); }));
    ButtonSoundPlayer::Attach(*close);
  }
}

}  // namespace mageborn
