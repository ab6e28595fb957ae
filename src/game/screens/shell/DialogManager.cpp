/*
 * Plays a scripted conversation one line at a time over a shaded canvas. Each press goes from
 * Update to NextDialog, which either completes the line still typing or starts the line at
 * currentDialogIdx in its speaker's box. When a line is whole, its view emits textingEnded, and
 * the handler for that signal moves the index on; NextDialog itself only reads it. The press after
 * the last line finds the index past the end and hides the root.
 */
#include "game/screens/shell/DialogManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

using engine::UiStyle;

DialogCharacterView::DialogCharacterView(Parts parts)
    : characterList(std::move(parts.characterList)),
      picture(&parts.picture),
      nameText(&parts.nameText),
      dialogText(&parts.dialogText) {}

void DialogCharacterView::Initialize(const DialogInfo& info) {
  dialogInfo = info;
  // The speaker's enum value is the index into the picture list; a value outside it leaves the
  // previous picture in place.
  const int t = static_cast<int>(info.charcterType);
  if (nameText != nullptr) nameText->text = CommonString::GetDialogTextName(info.charcterType);
  if (picture != nullptr && t >= 0 && t < static_cast<int>(characterList.size()))
    picture->sprite = characterList[static_cast<size_t>(t)];
  // Marks the line as typing before the routine starts, because SetEnd, which closes the routine,
  // puts the state back to 1.
  state = 0;
  if (dialogText != nullptr) dialogText->text.clear();
  // A line still typing must stop first, or two routines would write to the same text.
  StopRoutine(textingRoutine_);
  textingRoutine_ = StartRoutine(TextingRoutine(this));
}

// The common end of a line, reached from a press or from the typing routine. The state is 1 before
// the signal goes out, so listeners find the line already complete.
void DialogCharacterView::SetEnd() {
  StopRoutine(textingRoutine_);
  if (dialogText != nullptr) dialogText->text = dialogInfo.message;
  state = 1;
  textingEnded.Emit();
}

engine::Routine DialogCharacterView::TextingRoutine(DialogCharacterView* self) {
  // Refers to the view's own copy of the line, which outlasts the waits below as long as the view
  // does.
  const std::string& message = self->dialogInfo.message;
  size_t shown = 0;
  while (shown < message.size()) {
    // Whole characters only: a Hangul syllable never shows half its bytes.
    engine::utf8::Next(message, shown);
    // The offset counts bytes, not characters. Hangul syllables take three bytes each in UTF-8, so
    // "마왕" appears in two steps, at 3 and 6 bytes.
    if (self->dialogText != nullptr) self->dialogText->text = message.substr(0, shown);
    co_await engine::WaitUnscaled(typeSeconds);
  }
  // The handle is emptied first because SetEnd stops whatever it names, and here that would be the
  // routine now running.
  self->textingRoutine_ = {};
  self->SetEnd();
}

DialogManager::DialogManager(Parts parts)
    : dialogInfo(std::move(parts.dialogInfo)),
      firstView(&parts.firstView),
      secondView(&parts.secondView),
      rootObject(&parts.rootObject) {
  // Both boxes report to one handler, which needs no sender: the ended line is the one at
  // currentDialogIdx.
  for (DialogCharacterView* view : {firstView, secondView}) {
    Own(view->textingEnded.Subscribe([this] { WhenTextingEnd(); }));
  }
}

bool DialogManager::IsPlaying() const { return rootObject != nullptr && rootObject->activeSelf(); }

void DialogManager::StartDialog() {
  if (dialogInfo.empty() || rootObject == nullptr) return;
  currentDialogIdx = 0;
  rootObject->SetActive(true);
  // Update skips this frame, so the press that opened the story does not also complete its first
  // line.
  startedFrame_ = time().frameCount();
  NextDialog();
}

void DialogManager::NextDialog() {
  // With ten lines, the index is 10 once the last is whole, and the next press closes the story.
  if (currentDialogIdx >= static_cast<int>(dialogInfo.size())) {
    EndDialog();
    return;
  }
  const DialogInfo& line = dialogInfo[static_cast<size_t>(currentDialogIdx)];
  const DialogCharcterType t = line.charcterType;
  const bool first = t == DialogCharcterType::BeforeZelph || t == DialogCharcterType::CurrentZelph;
  DialogCharacterView* view = first ? firstView : secondView;
  if (view == nullptr) return;
  // While a line types, the index still points at it, so the same view is picked again. SetEnd
  // then moves the index on through the signal, and the following press starts the next line.
  if (view->state == 0) {
    view->SetEnd();
    return;
  }
  if (firstView != nullptr) firstView->gameObject().SetActive(first);
  // Tested against Manager itself and not as the opposite of first, so a speaker of another kind
  // leaves both boxes hidden.
  if (secondView != nullptr) secondView->gameObject().SetActive(t == DialogCharcterType::Manager);
  view->Initialize(line);
}

void DialogManager::WhenTextingEnd() {
  const int ended = currentDialogIdx;
  ++currentDialogIdx;
  if (ended == flashLineIndex && PopupManager::IsInstance()) PopupManager::Instance().ShowWhiteEffect();
}

void DialogManager::EndDialog() {
  if (rootObject != nullptr) rootObject->SetActive(false);
}

void DialogManager::Update() {
  if (!IsPlaying() || time().frameCount() == startedFrame_) return;
  const engine::Pointer* pointer = input().primaryPointer();
  if (pointer == nullptr || !pointer->pressedThisFrame) return;
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlayButtonSound();
  NextDialog();
}

std::vector<DialogInfo> DialogManager::Story() {
  using T = DialogCharcterType;
  // flashLineIndex counts into this list, so adding or removing a line ahead of index 8 moves the
  // flash to another line.
  return {
      {T::BeforeZelph, "어둠의 힘이여, 나 마왕 젤프에게 모여라!"},
      {T::BeforeZelph, "...어째서지? 마력이 흩어지고 있다!"},
      {T::Manager, "마왕님! 성의 악마들이 마왕님의 힘을 나눠 가지고 달아났습니다!"},
      {T::CurrentZelph, "이럴 수가... 내 몸이 이렇게 작아지다니."},
      {T::CurrentZelph, "지금의 나는 견습 마법사나 다름없군."},
      {T::Manager, "걱정 마세요. 관리인 도비가 곁에서 도와드리겠습니다."},
      {T::Manager, "몬스터를 처치하며 다시 힘을 모으시면 됩니다."},
      {T::CurrentZelph, "좋다. 성 밖의 사냥터부터 되찾아 주마."},
      {T::BeforeZelph, "기다려라, 배신자들아. 젤프는 반드시 돌아간다!"},
      {T::Manager, "그럼 출발하시죠! 오른쪽 포탈이 사냥터로 이어집니다."},
  };
}

namespace {

DialogCharacterView& SpeakerView(engine::Transform& parent, const char* name, bool pictureLeft) {
  constexpr float kWidth = 1040, kHeight = 200;
  engine::Image& panel = UiStyle::Panel(parent, name, {kWidth, kHeight});
  UiStyle::RectOf(panel.gameObject()).Place({0.5f, 0}, {0, 28}, {kWidth, kHeight});
  panel.raycastTarget = false;

  engine::GameObject& pictureNode = UiStyle::Node(panel.transform(), "Picture");
  // On the right the picture starts at 1040 - 24 - 152 = 864, keeping the same margin of 24 as on
  // the left.
  const float px = pictureLeft ? 24 : kWidth - 24 - 152;
  UiStyle::RectOf(pictureNode).Place({0, 0.5f}, {px, 0}, {152, 152});
  auto& picture = pictureNode.AddComponent<engine::Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;

  const float tx = pictureLeft ? 200 : 32;
  engine::Text& speaker = UiStyle::Label(panel.transform(), "Name", "", 30, engine::TextAlignH::Left, true);
  UiStyle::RectOf(speaker.gameObject()).Place({0, 1}, {tx, -18}, {600, 44});
  speaker.color = UiStyle::kGold;
  speaker.raycastTarget = false;
  engine::Text& line = UiStyle::Label(panel.transform(), "Line", "", 28, engine::TextAlignH::Left);
  // The line is 1040 - 232 = 808 wide. Beside a left picture it runs from 200 to 1008; beside a
  // right one from 32 to 840, ending 24 short of the picture.
  UiStyle::RectOf(line.gameObject()).Place({0, 1}, {tx, -70}, {kWidth - 232, 110});
  line.wrap = true;
  line.raycastTarget = false;
  // Both boxes get the full picture list, whose order has to follow the values of
  // DialogCharcterType because Initialize indexes it by them.
  return panel.gameObject().AddComponent<DialogCharacterView>(DialogCharacterView::Parts{
      {"images/icon/costume/costume_3", "images/icon/costume/costume_0", "images/icon/pet/pet_1", ""},
      picture,
      speaker,
      line});
}

}  // namespace

DialogManager& DialogManager::Install(engine::Scene& persistent, std::vector<DialogInfo> story) {
  engine::Canvas& canvas = UiStyle::CreateCanvas(persistent, "DialogCanvas", 800);
  engine::GameObject& root = UiStyle::Node(canvas.transform(), "DialogRoot");
  UiStyle::RectOf(root).Stretch(0, 0, 0, 0);
  // The shade takes every press meant for the screens under the story.
  auto& shade = root.AddComponent<engine::Image>();
  shade.color = engine::Color{0, 0, 0, 0.7f};
  engine::Text& hint = UiStyle::Label(root.transform(), "Hint", "화면을 터치하면 다음으로 넘어갑니다.", 22);
  UiStyle::RectOf(hint.gameObject()).Place({0.5f, 0}, {0, 236}, {600, 32});
  hint.color = engine::Color{0.8f, 0.8f, 0.85f, 1};
  hint.raycastTarget = false;
  DialogCharacterView& first = SpeakerView(root.transform(), "FirstView", true);
  DialogCharacterView& second = SpeakerView(root.transform(), "SecondView", false);
  // Hidden until StartDialog. IsPlaying reads this same flag, so presses are ignored while the
  // root is off; the manager goes on the canvas object, which stays active.
  root.SetActive(false);
  auto& manager =
      canvas.gameObject().AddComponent<DialogManager>(DialogManager::Parts{first, second, root, std::move(story)});
  return manager;
}

}  // namespace mageborn
