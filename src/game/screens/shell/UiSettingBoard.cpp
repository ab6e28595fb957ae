/*
 * Builds the settings board and ties its controls to the values in SettingData. Build makes the
 * controls first and hands them to the component; Start then runs Bind, which shows the stored
 * values, subscribes the handlers and finally sets initialized. From then on a change of a control
 * goes straight into its setting, with no confirm step. The buttons along the bottom close the
 * board or pass the request on to the manager concerned, doing nothing where that manager does not
 * exist.
 */
#include "game/screens/shell/UiSettingBoard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/SaveManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SettingData.h"
#include "game/framework/SoundManager.h"
#include "game/screens/shell/BatterySafeManager.h"
#include "game/screens/shell/DialogManager.h"
#include "game/screens/shell/UiDescriptionBoard.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr float kWidth = 980;
constexpr float kHeight = 640;
// Taken off a row's width to get the control's: a 440 wide slider row leaves 290 for the slider.
constexpr float kLabelWidth = 150;
// Also the step from one row to the next in Build.
constexpr float kRowHeight = 64;

void ButtonSound() {
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlayButtonSound();
}

engine::Text& RowLabel(engine::Transform& parent, std::string_view text, engine::Vec2 topLeft) {
  engine::Text& label = UiStyle::Label(parent, "Label_" + std::string(text), text, 26, engine::TextAlignH::Left, true);
  UiStyle::RectOf(label.gameObject()).Place({0, 1}, topLeft, {kLabelWidth, kRowHeight});
  label.raycastTarget = false;
  return label;
}

// The slider is 48 high and starts 8 below the row's top, which centres it in the 64 high row: 8 +
// 48 + 8.
engine::Slider& SliderRow(engine::Transform& parent, std::string_view label, engine::Vec2 topLeft, float width) {
  RowLabel(parent, label, topLeft);
  engine::Slider& slider =
      UiStyle::SliderBar(parent, "Slider_" + std::string(label), {width - kLabelWidth, kRowHeight});
  UiStyle::RectOf(slider.gameObject())
      .Place({0, 1}, {topLeft.x + kLabelWidth, topLeft.y - 8}, {width - kLabelWidth, 48});
  return slider;
}

// A row of exclusive choices: toggles in one group, one always on.
template <size_t N>
std::array<engine::Toggle*, N> ChoiceRow(engine::Transform& parent, std::string_view label,
                                         const std::string_view (&labels)[N], engine::Vec2 topLeft, float width) {
  RowLabel(parent, label, topLeft);
  engine::GameObject& row = UiStyle::Node(parent, "Choices_" + std::string(label));
  UiStyle::RectOf(row).Place({0, 1}, {topLeft.x + kLabelWidth, topLeft.y}, {width - kLabelWidth, kRowHeight});
  auto& group = row.AddComponent<engine::ToggleGroup>();
  // N comes from the label array, so the result fits only a Widgets array of the same length.
  // Adding a label without enlarging that array does not compile.
  std::array<engine::Toggle*, N> out{};
  // The label's share is taken off first: a 916 wide row leaves 766, so four choices get 191.5
  // each.
  const float each = (width - kLabelWidth) / static_cast<float>(N);
  for (size_t i = 0; i < N; ++i) {
    engine::Toggle& t = UiStyle::CheckBox(row.transform(), std::string(label) + "_" + std::string(labels[i]), labels[i],
                                          {each, kRowHeight});
    UiStyle::RectOf(t.gameObject()).Place({0, 0.5f}, {each * static_cast<float>(i), 0}, {each, kRowHeight});
    t.SetGroup(&group);
    // The position in the label array is also the option number that is stored, so reordering the
    // labels changes what saved options mean.
    out[i] = &t;
  }
  return out;
}

// The check box carries its own text, so this row has no separate label and uses the full width.
engine::Toggle& OnOffRow(engine::Transform& parent, std::string_view label, engine::Vec2 topLeft, float width) {
  engine::Toggle& t = UiStyle::CheckBox(parent, "Toggle_" + std::string(label), label, {width, kRowHeight});
  UiStyle::RectOf(t.gameObject()).Place({0, 1}, topLeft, {width, kRowHeight});
  return t;
}

}  // namespace

void UiSettingBoard::Start() { Bind(); }

void UiSettingBoard::Bind() {
  // Without settings the board stays uninitialized, and its controls then write nothing.
  if (!SettingData::IsInstance()) return;
  SettingData& s = SettingData::Instance();
  // Show the stored values first; the handlers do nothing until the board is initialized, so
  // setting the controls writes nothing back.
  if (widgets.bgmSlider != nullptr) widgets.bgmSlider->SetValueWithoutNotify(s.bgmVolume.Value());
  if (widgets.efxSlider != nullptr) widgets.efxSlider->SetValueWithoutNotify(s.efxVolume.Value());
  if (widgets.vierSlider != nullptr) widgets.vierSlider->SetValueWithoutNotify(s.view.Value());
  // Turns on the toggle at index and the others off. An index outside the row, such as 3 among
  // three toggles, leaves them all off.
  auto showChoice = [](auto& toggles, int index) {
    for (size_t i = 0; i < toggles.size(); ++i) {
      if (toggles[i] != nullptr) toggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == index);
    }
  };
  showChoice(widgets.graphicOptionToggle, s.GraphicOption.Value());
  showChoice(widgets.frameRateToggle, s.FrameRateOption.Value());
  showChoice(widgets.potionToggle, s.PotionUseHpOption.Value());
  if (widgets.showDamageFontToggle != nullptr)
    widgets.showDamageFontToggle->SetIsOnWithoutNotify(s.ShowDamageFont.Value() == 1);
  if (widgets.showEffectToggle != nullptr) widgets.showEffectToggle->SetIsOnWithoutNotify(s.ShowEffect.Value() == 1);
  if (widgets.shakeCameraToggle != nullptr) widgets.shakeCameraToggle->SetIsOnWithoutNotify(s.ShakeCamera.Value() == 1);

  // The captured reference is to the SettingData member passed in, not to this helper's parameter,
  // so it stays good after the helper returns. The settings must outlive the subscription.
  auto slider = [this](engine::Slider* control, engine::Observable<float>& value) {
    if (control == nullptr) return;
    Own(control->onValueChanged.Subscribe([this, &value](float v) {
      if (initialized) value.Set(v);
    }));
  };
  slider(widgets.bgmSlider, s.bgmVolume);
  slider(widgets.efxSlider, s.efxVolume);
  slider(widgets.vierSlider, s.view);
  // The index is captured by value, because each handler needs its own number after the loop has
  // moved on.
  for (size_t i = 0; i < widgets.graphicOptionToggle.size(); ++i) {
    if (widgets.graphicOptionToggle[i] == nullptr) continue;
    Own(widgets.graphicOptionToggle[i]->onValueChanged.Subscribe(
        [this, i](bool on) { SelectGraphic(static_cast<int>(i), on); }));
  }
  for (size_t i = 0; i < widgets.frameRateToggle.size(); ++i) {
    if (widgets.frameRateToggle[i] == nullptr) continue;
    Own(widgets.frameRateToggle[i]->onValueChanged.Subscribe(
        [this, i](bool on) { SelectFrameRate(static_cast<int>(i), on); }));
  }
  for (size_t i = 0; i < widgets.potionToggle.size(); ++i) {
    if (widgets.potionToggle[i] == nullptr) continue;
    Own(widgets.potionToggle[i]->onValueChanged.Subscribe(
        [this, i](bool on) { SelectPotion(static_cast<int>(i), on); }));
  }
  if (widgets.showDamageFontToggle != nullptr)
    Own(widgets.showDamageFontToggle->onValueChanged.Subscribe([this](bool on) { ShowDamageFont(on); }));
  if (widgets.showEffectToggle != nullptr)
    Own(widgets.showEffectToggle->onValueChanged.Subscribe([this](bool on) { ShowEffect(on); }));
  if (widgets.shakeCameraToggle != nullptr)
    Own(widgets.shakeCameraToggle->onValueChanged.Subscribe([this](bool on) { ShakeCamera(on); }));
  // The threshold may also be changed on the field's potion button; follow it there.
  Own(s.PotionUseHpOption.SubscribeChanges([this, showChoice](const int& v) { showChoice(widgets.potionToggle, v); }));
  // Set last: until here the handlers return without storing.
  initialized = true;
}

// Changing the choice concerns two toggles, and only the one turned on may write. Going from 1 to
// 3, the off call for 1 is dropped and the on call for 3 stores 3.
void UiSettingBoard::SelectGraphic(int option, bool on) {
  if (!initialized || !on || !SettingData::IsInstance()) return;
  SettingData::Instance().GraphicOption.Set(option);
  ButtonSound();
}

// Stores the position, not the rate: the choice labelled 60 is stored as 2.
void UiSettingBoard::SelectFrameRate(int option, bool on) {
  if (!initialized || !on || !SettingData::IsInstance()) return;
  SettingData::Instance().FrameRateOption.Set(option);
  ButtonSound();
}

// Set also reaches the board's own subscription to this option. That one repaints the row without
// notifying, so it does not lead back here.
void UiSettingBoard::SelectPotion(int option, bool on) {
  if (!initialized || !on || !SettingData::IsInstance()) return;
  SettingData::Instance().PotionUseHpOption.Set(option);
  ButtonSound();
}

// A single switch has no partner to report the new state, so off is stored as well, as 0. The
// click sound is played for on only.
void UiSettingBoard::ShowDamageFont(bool on) {
  if (!initialized || !SettingData::IsInstance()) return;
  SettingData::Instance().ShowDamageFont.Set(on ? 1 : 0);
  if (on) ButtonSound();
}

void UiSettingBoard::ShowEffect(bool on) {
  if (!initialized || !SettingData::IsInstance()) return;
  SettingData::Instance().ShowEffect.Set(on ? 1 : 0);
  if (on) ButtonSound();
}

void UiSettingBoard::ShakeCamera(bool on) {
  if (!initialized || !SettingData::IsInstance()) return;
  SettingData::Instance().ShakeCamera.Set(on ? 1 : 0);
  if (on) ButtonSound();
}

// Without a dialog manager the board stays open, since it is hidden only once there is a story to
// start.
void UiSettingBoard::OnClickStory() {
  // Null: the story player is part of the field's shell only.
  if (DialogManager* dialog = DialogManager::InstanceOrNull()) {
    // The story is told over the field, not over the settings.
    gameObject().SetActive(false);
    dialog->StartDialog();
  }
}

void UiSettingBoard::OnClickCafeButton() {
  if (PopupManager::IsInstance()) PopupManager::Instance().OpenCafePage();
}

void UiSettingBoard::OnClickForceSaveButton() {
  // Null: no save is open before start-up finished, or in a board built for a test.
  SaveManager* save = SaveManager::InstanceOrNull();
  if (save == nullptr) return;
  // A refused request is answered by a popup the player has to confirm, an accepted one by an
  // alarm message. Without a popup manager the save is still requested, but without an answer on
  // screen.
  if (!save->RequestForceSave()) {
    if (PopupManager::IsInstance())
      PopupManager::Instance().ShowConfirmPopup(std::string(CommonString::Notice), SaveManager::kForceSaveCooling, {});
    return;
  }
  if (PopupManager::IsInstance()) PopupManager::Instance().ShowAlarmMessage(SaveManager::kSavedAgain);
}

// Hides the board without destroying it, so its subscriptions remain and the potion row keeps
// following its setting for the next opening.
void UiSettingBoard::OnClickClose() { gameObject().SetActive(false); }

void UiSettingBoard::OnClickBatterySafeButton() {
  // Null: battery saving is part of the field's shell only.
  if (BatterySafeManager* battery = BatterySafeManager::InstanceOrNull()) {
    // The board is put away before the mode starts; without a battery manager it stays as it is.
    gameObject().SetActive(false);
    battery->SetBatterySafeMode(true);
  }
}

engine::GameObject& UiSettingBoard::Build(engine::Transform& parent) {
  engine::GameObject& root = UiStyle::Node(parent, "UiSettingBoard");
  UiStyle::RectOf(root).Stretch(0, 0, 0, 0);
  // The dim behind the board takes the presses meant for the field.
  auto& dim = root.AddComponent<engine::Image>();
  dim.color = engine::Color{0, 0, 0, 0.55f};

  engine::Image& panel = UiStyle::Panel(root.transform(), "Panel", {kWidth, kHeight});
  UiStyle::RectOf(panel.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
  // The band leaves room at its ends for the help button, with the title still centred.
  engine::Text& title = UiStyle::TitleBand(panel.transform(), Title);
  // Each end gives up 12 + kMinTouch + 8. The help button takes a margin of 12 and its own
  // kMinTouch, which leaves 8 between it and the band.
  UiStyle::RectOf(title.transform().parent()->gameObject()).sizeDelta.x = -24 - 2 * (UiStyle::kMinTouch + 8);
  engine::Transform& p = panel.transform();
  UiSettingBoard::Widgets widgets;
  // The right column starts at 32 + 440 + 44 = 516, and a full row is 980 - 64 = 916 wide. Six
  // rows of 64 from -92 end 476 below the top, while the buttons reach up to 640 - 28 - 88 = 524,
  // leaving 48 free.
  const float left = 32, colWidth = 440, right = left + colWidth + 44, top = -92, full = kWidth - 2 * left;
  widgets.bgmSlider = &SliderRow(p, "배경음", {left, top}, colWidth);
  widgets.efxSlider = &SliderRow(p, "효과음", {left, top - kRowHeight}, colWidth);
  widgets.vierSlider = &SliderRow(p, "시야", {left, top - 2 * kRowHeight}, colWidth);
  widgets.showDamageFontToggle = &OnOffRow(p, "데미지 표시", {right, top}, colWidth);
  widgets.showEffectToggle = &OnOffRow(p, "이펙트 표시", {right, top - kRowHeight}, colWidth);
  widgets.shakeCameraToggle = &OnOffRow(p, "화면 흔들림", {right, top - 2 * kRowHeight}, colWidth);
  // The choices take the whole width, so every label has room beside its box.
  widgets.graphicOptionToggle = ChoiceRow(p, "그래픽", GraphicLabels, {left, top - 3 * kRowHeight}, full);
  widgets.frameRateToggle = ChoiceRow(p, "프레임", FrameRateLabels, {left, top - 4 * kRowHeight}, full);
  widgets.potionToggle = ChoiceRow(p, "자동 물약", PotionLabels, {left, top - 5 * kRowHeight}, full);

  // The component keeps the widgets in a const member, so they must all be filled in before this
  // point.
  auto& board = root.AddComponent<UiSettingBoard>(widgets);

  struct Action {
    const char* label;
    UiStyle::ButtonColor color;
    void (UiSettingBoard::*handler)();
  };
  const Action actions[] = {{"스토리 보기", UiStyle::ButtonColor::Blue, &UiSettingBoard::OnClickStory},
                            {"공식 카페", UiStyle::ButtonColor::Green, &UiSettingBoard::OnClickCafeButton},
                            {"강제 저장", UiStyle::ButtonColor::Yellow, &UiSettingBoard::OnClickForceSaveButton},
                            {"절전 모드", UiStyle::ButtonColor::Purple, &UiSettingBoard::OnClickBatterySafeButton},
                            {"닫기", UiStyle::ButtonColor::Red, &UiSettingBoard::OnClickClose}};
  // The 5 and the 4 are the number of actions and of gaps between them, so a new action means
  // changing both. Here (916 - 860) / 4 = 14, which puts the buttons at 32, 218, 404, 590 and 776,
  // the last ending at 948, 32 short of the edge.
  const float buttonWidth = 172, gap = (kWidth - 2 * left - 5 * buttonWidth) / 4;
  float x = left;
  for (const Action& a : actions) {
    engine::Button& b = UiStyle::TextButton(p, std::string("Button_") + a.label, a.label, {buttonWidth, 88}, a.color);
    UiStyle::RectOf(b.gameObject()).Place({0, 0}, {x, 28}, {buttonWidth, 88});
    // Copied out of the table, which is gone by the time a click arrives.
    auto handler = a.handler;
    board.Own(b.onClick.Subscribe([&board, handler] { (board.*handler)(); }));
    x += buttonWidth + gap;
  }
  UiDescriptionBoard& help = UiDescriptionBoard::Build(p, HelpText, 600);
  UiStyle::RectOf(help.gameObject()).Place({1, 1}, {-12, -2}, {UiStyle::kMinTouch, UiStyle::kMinTouch});
  // Comes last, when the buttons made above, the help board included, are already under the root.
  ButtonSoundPlayer::AttachAll(root.transform());
  return root;
}

}  // namespace mageborn
