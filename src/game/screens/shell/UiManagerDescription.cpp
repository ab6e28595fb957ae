/*
 * Types out an explanation in an overlay, once for each type. A type is one bit of a number kept
 * in the user info table: a request checks its bit, stores it, and only then brings up the overlay
 * and starts the typing routine. The skip button stays disabled until the routine has put out the
 * whole text; its click then hides the overlay. Install builds the overlay hidden and hands its
 * parts to the manager.
 */
#include "game/screens/shell/UiManagerDescription.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"

namespace mageborn {

using engine::UiStyle;

namespace {

// The stored flags are a float column; they are combined as integers.
int64_t StoredFlags() {
  // Without a database nothing counts as shown, yet SetManagerDescription returns early then, as
  // it could not record what it shows.
  if (!DatabaseManager::IsInstance()) return 0;
  // The ten bits add up to 2046 at most, far below 2^24, up to which a float holds every integer
  // exactly, so the column loses no bit.
  return static_cast<int64_t>(DatabaseManager::Instance().userInfoTable.Value(UserInfoTable::managerDescriptionFlags));
}

}  // namespace

std::string UiManagerDescription::DescriptionText(ManagerDescriptionType type) {
  using T = ManagerDescriptionType;
  switch (type) {
    case T::blackDragon:
      return "까마귀.? 너는 왜 이름이 용이니..?";
    case T::costumeGachaDesc:
      return "이곳에선 외형을 바꿀수 있습니다.\n그리고 보석을 사용해 능력치를 재설정할 수 있습니다.";
    case T::bonusDungeonDescription:
      return "괴씸한 도둑 고블린들을 처치하고 보석을 되찾으세요";
    case T::bossContentsDescription:
      return "젤프님의 힘을 나눠갖은 악마들과 전투를 해보세요.\n아참..포션은 사용할 수 없습니다.";
    case T::infinityTowerDescription:
      return "이곳에선 정예 몬스터들이 등장합니다.\n제한시간 안에 전부 처치하면 클리어 됩니다.\n포션은 사용 불가합니다.";
    case T::monsterCollection:
      return "이곳에서는 처치한 몬스터의 영혼을 흡수하고,\n영구적으로 능력치를 얻을수 있습니다.";
    case T::skillBoardDescription:
      return "이곳에서는 스킬을 배우고, 레벨업할 수 있습니다.";
    case T::potionDescription:
      return "이곳에서는 포션을 구매하고 버튼에 등록할 수 있습니다.\n포션이 자동으로 사용되는 옵션도 선택해 보세요";
    case T::dailyPassDescription:
      return "매일 매일 몬스터를 처치하고 보상을 받을 수 있습니다.\n다음날이 되기전에 보상을 받는걸 까먹지 마세요.";
    case T::statusDescription:
      return "레벨이 오르면 스텟과 스킬포인트를 얻습니다.\n스텟으로는 능력치를,스킬포인트로는 스킬 레벨을 올릴수 있습니다.";
  }
  // Reached by a value that has no case, such as two types combined: 2 | 4 gives the placeholder
  // followed by 6.
  return "텍스트 미정의 " + std::to_string(static_cast<int>(type));
}

bool UiManagerDescription::Shown(ManagerDescriptionType type) {
  // With 66 stored, type 64 gives 64 and counts as shown, while type 4 gives 0 and does not.
  return (StoredFlags() & static_cast<int64_t>(type)) != 0;
}

bool UiManagerDescription::IsShowing() const { return rootObject != nullptr && rootObject->activeSelf(); }

void UiManagerDescription::SetManagerDescription(ManagerDescriptionType type) {
  if (!DatabaseManager::IsInstance() || Shown(type)) return;
  // The new bit joins the stored ones: 66 and 4 give 70. It is written before the text appears, so
  // an explanation that is cut short still counts as shown.
  const int64_t flags = StoredFlags() | static_cast<int64_t>(type);
  DatabaseManager::Instance().userInfoTable.UpData(UserInfoTable::managerDescriptionFlags, static_cast<float>(flags),
                                                   false);
  if (rootObject == nullptr) return;
  rootObject->SetActive(true);
  rootObject->transform().SetAsLastSibling();
  // Another type may arrive while one is still being typed; two routines would then write into the
  // same label in turn.
  StopRoutine(textingRoutine_);
  textingRoutine_ = StartRoutine(TextingRoutine(this, DescriptionText(type)));
}

void UiManagerDescription::OnClickSkipButton() {
  StopRoutine(textingRoutine_);
  if (rootObject != nullptr) rootObject->SetActive(false);
}

// The text is taken by value because the coroutine runs on after the caller's temporary string is
// gone.
engine::Routine UiManagerDescription::TextingRoutine(UiManagerDescription* self, std::string text) {
  if (self->skipButton != nullptr) self->skipButton->interactable = false;
  size_t shown = 0;
  if (self->descriptionText != nullptr) self->descriptionText->text.clear();
  while (shown < text.size()) {
    // Moves shown past one whole character, so the cut never splits one: a Hangul syllable takes 3
    // bytes, so "이곳" appears at 3 and then at 6.
    engine::utf8::Next(text, shown);
    if (self->descriptionText != nullptr) self->descriptionText->text = text.substr(0, shown);
    co_await engine::WaitUnscaled(typeSeconds);
  }
  if (self->skipButton != nullptr) self->skipButton->interactable = true;
  self->textingRoutine_ = {};
}

UiManagerDescription& UiManagerDescription::Install(engine::Scene& persistent) {
  engine::Canvas& canvas = UiStyle::CreateCanvas(persistent, "ManagerDescriptionCanvas", 700);
  engine::GameObject& root = UiStyle::Node(canvas.transform(), "ManagerDescriptionRoot");
  UiStyle::RectOf(root).Stretch(0, 0, 0, 0);
  auto& shade = root.AddComponent<engine::Image>();
  shade.color = engine::Color{0, 0, 0, 0.45f};

  constexpr float kWidth = 860, kHeight = 220;
  engine::Image& panel = UiStyle::Panel(root.transform(), "Panel", {kWidth, kHeight});
  UiStyle::RectOf(panel.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
  engine::GameObject& guide = UiStyle::Node(panel.transform(), "Guide");
  UiStyle::RectOf(guide).Place({0, 0.5f}, {20, 0}, {150, 150});
  auto& picture = guide.AddComponent<engine::Image>();
  picture.sprite = "images/icon/pet/pet_1";
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  engine::Text& name =
      UiStyle::Label(panel.transform(), "Name", CommonString::GetDialogTextName(DialogCharcterType::Manager), 28,
                     engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {190, -16}, {400, 40});
  name.color = UiStyle::kGold;
  engine::Text& text = UiStyle::Label(panel.transform(), "Description", "", 26, engine::TextAlignH::Left);
  // The text ends where the button begins: 190 + 530 = 720, and 860 - 20 - 120 = 720.
  UiStyle::RectOf(text.gameObject()).Place({0, 1}, {190, -60}, {kWidth - 330, 140});
  text.wrap = true;
  engine::Button& skip = UiStyle::TextButton(panel.transform(), "SkipButton", "확인", {120, 88});
  UiStyle::RectOf(skip.gameObject()).Place({1, 0}, {-20, 20}, {120, 88});
  root.SetActive(false);
  // The manager sits on the canvas object, not on the root it hides, so hiding the overlay leaves
  // the manager itself active.
  auto& manager = canvas.gameObject().AddComponent<UiManagerDescription>(Parts{root, text, skip});
  manager.Own(skip.onClick.Subscribe([&manager] { manager.OnClickSkipButton(); }));
  ButtonSoundPlayer::Attach(skip);
  return manager;
}

}  // namespace mageborn
