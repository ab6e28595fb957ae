/*
 * Builds and runs a timed notice. Build creates the widget with an empty label and triggers its
 * pop-in, Initialize fills in the text, and Start launches the routine that holds, fades and
 * finally destroys it. StepUp and PlaceAbove can move it in between; both have to deal with the
 * pop-in, which would otherwise put the old position back.
 */
#include "game/framework/UiAlarmMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/PopupBackdrop.h"

namespace mageborn {

namespace {
constexpr float kFadeSeconds = 0.35f;
}

UiAlarmMessage::UiAlarmMessage(engine::Text& descriptionText) : descriptionText(&descriptionText) {}

void UiAlarmMessage::Initialize(std::string_view description) {
  if (descriptionText) descriptionText->text = std::string(description);
}

// The routine and StepUp can each end the notice, so the check keeps a second call from destroying
// it again.
void UiAlarmMessage::SelfDestroy() {
  if (!destroyed()) scene().Destroy(gameObject());
}

void UiAlarmMessage::StepUp() {
  if (destroyed()) return;
  // With kRows at 3, two calls lift the notice by 86 each, 172 in total, and the third removes it.
  if (++rowsUp_ >= kRows) {
    SelfDestroy();
    return;
  }
  // An animation under way would put it back where it started: it ends first.
  if (auto* animator = GetComponent<engine::UiAnimator>()) animator->Finish();
  engine::UiStyle::RectOf(gameObject()).anchoredPosition.y += kRowStep;
}

void UiAlarmMessage::PlaceAbove(const engine::Rect& panel) {
  if (destroyed()) return;
  engine::RectTransform& rect = engine::UiStyle::RectOf(gameObject());
  const engine::Rect now = rect.rect();
  constexpr float kGap = 12;
  // Puts the notice's bottom edge 12 above the panel's top: with that top at 200 and the bottom
  // edge at 150 it moves up by 62, to 212. The sum is negative for a notice that is already
  // higher, which then moves down.
  rect.anchoredPosition.y += panel.yMax() + kGap - now.y;
  // The pop starts over from the new place; begun from the old one it would put it back.
  if (auto* animator = GetComponent<engine::UiAnimator>()) animator->SetTrigger("Show");
}

void UiAlarmMessage::Start() { StartRoutine(ShowRoutine()); }

engine::Routine UiAlarmMessage::ShowRoutine() {
  // The hold lasts 1.8 - 0.35 = 1.45 seconds, so hold and fade together fill kShowSeconds. Without
  // an animator the second wait still runs and the notice goes at the same time.
  co_await engine::WaitUnscaled(kShowSeconds - kFadeSeconds);
  if (auto* animator = GetComponent<engine::UiAnimator>()) {
    engine::UiAnimation hide{engine::UiAnimation::Kind::FadeOut, kFadeSeconds};
    // The fade leaves the object active, since SelfDestroy removes it after the second wait.
    hide.deactivateWhenDone = false;
    animator->Add("Hide", hide);
    animator->SetTrigger("Hide");
  }
  co_await engine::WaitUnscaled(kFadeSeconds);
  SelfDestroy();
}

UiAlarmMessage& UiAlarmMessage::Build(engine::Transform& parent) {
  engine::GameObject& root = engine::UiStyle::Node(parent, "AlarmMessage");
  auto& rect = engine::UiStyle::RectOf(root);
  rect.anchorMin = rect.anchorMax = {0.5f, 0.62f};
  rect.sizeDelta = {760, 76};
  auto& back = root.AddComponent<engine::Image>();
  back.color = engine::Color{0.05f, 0.04f, 0.08f, 0.86f};
  back.cornerRadius = 20;
  back.frameColor = engine::UiStyle::kGold;
  back.frameWidth = 2;
  // A notice never blocks the screen under it.
  back.raycastTarget = false;
  root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  engine::Text& label = engine::UiStyle::Label(root.transform(), "Description", "", 26);
  engine::UiStyle::RectOf(label.gameObject()).Stretch(24, 6, 24, 6);
  label.outline = 1;
  auto& message = root.AddComponent<UiAlarmMessage>(label);
  auto& animator = root.AddComponent<engine::UiAnimator>();
  animator.Add("Show", {engine::UiAnimation::Kind::PopIn, 0.15f});
  animator.SetTrigger("Show");
  return message;
}

}  // namespace mageborn
