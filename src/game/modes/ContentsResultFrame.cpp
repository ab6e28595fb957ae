/*
 * Build creates the popup's objects under the given parent and returns pointers to the parts its
 * owner fills in or ties up. The pointers own nothing: they hold only while the tree under root
 * lives. The outcome line is left empty and the return button has no action yet, so the owner has
 * to set both.
 */
#include "game/modes/ContentsResultFrame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/modes/GameManager.h"
#include "game/screens/rewards/UiRewardList.h"

namespace mageborn {

void ContentsResultFrame::ReturnToField() {
  // Null: a mode built for a test has no game manager to send the player back.
  if (GameManager* gm = GameManager::InstanceOrNull()) gm->LoadNormalField();
}

ContentsResultFrame ContentsResultFrame::Build(engine::Transform& parent, std::string_view name, std::string_view title,
                                               std::string_view returnLabel) {
  using engine::UiStyle;
  ContentsResultFrame f;
  engine::GameObject& root = UiStyle::Node(parent, std::string(name));
  UiStyle::RectOf(root).Stretch();
  root.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.55f};
  f.root = &root;
  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", Size);
  f.panel = &frame.transform();
  f.title = &UiStyle::TitleBand(*f.panel, title);
  engine::Text& line = UiStyle::Label(*f.panel, "Line", "", 30, engine::TextAlignH::Center, true);
  line.color = UiStyle::kGold;
  UiStyle::RectOf(line.gameObject()).Place({0.5f, 1}, {0, -92}, {Size.x - 60, 44});
  f.line = &line;
  UiRewardList& rewards = UiRewardList::Build(*f.panel, {Size.x - 60, 140});
  // Measured from the panel's top, the line ends at 136, the rewards run from 176 to 316 and the
  // button starts at 460 - 24 - 88 = 348. A taller reward row has 32 to spare.
  UiStyle::RectOf(rewards.gameObject()).Place({0.5f, 1}, {0, -176}, {Size.x - 60, 140});
  f.rewards = &rewards;
  engine::Button& back =
      UiStyle::TextButton(*f.panel, "ReturnButton", returnLabel, {220, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(back.gameObject()).Place({0.5f, 0}, {0, 24}, {220, 88});
  f.returnButton = &back;
  // Runs last, when the return button is already under root.
  ButtonSoundPlayer::AttachAll(root.transform());
  return f;
}

}  // namespace mageborn
