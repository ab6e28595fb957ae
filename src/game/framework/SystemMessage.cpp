#include "game/framework/SystemMessage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/PopupBackdrop.h"
#include "game/framework/UiMessageText.h"

namespace mageborn {

void SystemMessage::Start() {
  for (auto& row : messagePool) {
    if (row) row->Initialize("", true);
  }
  UpdateUi();
}

void SystemMessage::SetMessage(std::string_view text) {
  if (messagePool.empty()) return;
  if (currentIdx < 0 || currentIdx >= static_cast<int>(messagePool.size())) currentIdx = 0;
  if (UiMessageText* row = messagePool[static_cast<size_t>(currentIdx)].get()) {
    row->Initialize(text, true);
    row->transform().SetAsFirstSibling();
  }
  currentIdx = (currentIdx + 1) % static_cast<int>(messagePool.size());
}

void SystemMessage::OnClickExpandButton() {
  if (mask) mask->SetEnabled(!mask->enabled());
  UpdateUi();
}

void SystemMessage::UpdateUi() {
  const bool collapsed = mask && mask->enabled();
  if (expandButton) expandButton->sprite = collapsed ? expand : shrink;
  if (maskImage) maskImage->color = maskImage->color.WithAlpha(collapsed ? 1.0f : 0.0f);
  if (rootObject) {
    const float s = collapsed ? 1.0f : 1.2f;
    rootObject->transform().SetLocalScale({s, s});
  }
}

SystemMessage& SystemMessage::Build(engine::Transform& parent, int poolSize) {
  constexpr float kWidth = 420;
  constexpr float kRowHeight = 34;
  engine::GameObject& root = engine::UiStyle::Node(parent, "SystemMessage");
  auto& rect = engine::UiStyle::RectOf(root);
  rect.Place({0, 0.5f}, {16, 40}, {kWidth, kRowHeight * 3 + 12});
  auto& log = root.AddComponent<SystemMessage>();
  log.rootObject = &root;

  engine::GameObject& frame = engine::UiStyle::Node(root.transform(), "Frame");
  engine::UiStyle::RectOf(frame).Stretch();
  auto& frameImage = frame.AddComponent<engine::Image>();
  // Drawn opaque while collapsed, so a panel tone rather than black keeps it part of the HUD.
  frameImage.color = engine::Color{0.16f, 0.12f, 0.24f, 0.55f};
  frameImage.cornerRadius = 12;
  frameImage.frameColor = engine::UiStyle::kGold.WithAlpha(0.6f);
  frameImage.frameWidth = 1.5f;
  frameImage.raycastTarget = false;
  log.maskImage = &frameImage;
  auto& mask = frame.AddComponent<engine::Mask>();
  log.mask = &mask;

  engine::GameObject& rows = engine::UiStyle::Node(frame.transform(), "Rows");
  engine::UiStyle::RectOf(rows).Stretch(4, 4, 4, 4);
  auto& layout = rows.AddComponent<engine::VerticalLayoutGroup>();
  layout.childAlignment = engine::ChildAlignment::UpperLeft;
  for (int i = 0; i < poolSize; ++i) log.messagePool.push_back(&UiMessageText::Build(rows.transform(), kWidth - 8));

  engine::GameObject& toggle = engine::UiStyle::Node(root.transform(), "ExpandButton");
  engine::UiStyle::RectOf(toggle).Place({1, 1}, {44, 0}, {40, 40});
  auto& toggleImage = toggle.AddComponent<engine::Image>();
  toggleImage.color = engine::UiStyle::kGold;
  toggleImage.cornerRadius = 8;
  log.expandButton = &toggleImage;
  auto& button = toggle.AddComponent<engine::Button>();
  log.Own(button.onClick.Subscribe([&log] { log.OnClickExpandButton(); }));
  return log;
}

}  // namespace mageborn
