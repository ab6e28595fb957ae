/*
 * Builds the nickname board and carries a new name from the text field to the back-end. A press on
 * confirm runs the local character and bad-word checks, asks an extra question for the reserved
 * name, then sends the request. Two observables, termsAgree and nowConnection, decide together
 * whether confirm can be pressed. Success reloads the account record, unlocks the start button and
 * ends with a popup that starts the story and destroys the board; a refusal shows the reason and
 * lets the player try again.
 */
#include "game/startup/UiNickNameInputBoard.h"

#include <utility>

#include "backend/client/BackendClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupBackdrop.h"
#include "game/framework/PopupManager.h"
#include "game/startup/PlayerData.h"
#include "game/startup/PreSceneStartButton.h"
#include "platform/DeviceServices.h"

namespace mageborn {

namespace {

// Spaces, punctuation and single Hangul letters such as ㄱ (U+3131) fall outside these ranges and
// are refused.
bool AllowedCharacter(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xAC00 && c <= 0xD7A3);  // complete Hangul syllables 가..힣
}

// Case is ignored for Latin letters; Hangul has none.
std::string AsciiLower(std::string_view text) {
  // Works byte by byte on UTF-8 text: the bytes of a Hangul syllable all lie outside A to Z, so
  // they pass through unchanged.
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Matches anywhere in the name, so a listed word is also found inside a longer one. Both sides are
// lowered first, which makes "ABC" in the table match "xabcx". Without the tables nothing is
// refused here.
bool HasBadWord(std::string_view text) {
  if (!TableManager::IsInstance()) return false;
  const std::string lowered = AsciiLower(text);
  for (const auto& row : TableManager::Instance().BadWord().dataArray) {
    // An empty search text is found in every string, so one blank row would refuse every name.
    if (row.text.empty()) continue;
    if (lowered.find(AsciiLower(row.text)) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// Next moves i past the character it decodes, which is why the loop has no step of its own. An
// empty name skips the loop and passes, leaving its fate to the service.
bool UiNickNameInputBoard::CanMakeNickName(std::string_view nickName) {
  // A broken byte decodes as U+FFFD, which is not allowed either.
  for (size_t i = 0; i < nickName.size();) {
    if (!AllowedCharacter(engine::utf8::Next(nickName, i))) return false;
  }
  return !HasBadWord(nickName);
}

bool UiNickNameInputBoard::CanMakeNickName() const { return CanMakeNickName(inputField ? inputField->text() : ""); }

std::string UiNickNameInputBoard::GetNickNameErrorCode(const std::string& statusCode) {
  if (statusCode == "409") return std::string(CommonString::NickNameError_409);
  if (statusCode == "400") return std::string(CommonString::NickNameError_400);
  return "String empty";
}

UiNickNameInputBoard::UiNickNameInputBoard(const Parts& parts, Services services)
    : SingletonComponent<UiNickNameInputBoard>(false),
      inputField(&parts.inputField),
      termsToggle(&parts.termsToggle),
      confirmButton(&parts.confirmButton),
      services(std::move(services)) {}

void UiNickNameInputBoard::Awake() {
  SingletonComponent<UiNickNameInputBoard>::Awake();
  // Both flags lead to the same refresh, so whichever changes last, the button reflects the two
  // together.
  Own(termsAgree.Subscribe([this](const bool&) { RefreshConfirmButton(); }));
  Own(nowConnection.Subscribe([this](const bool&) { RefreshConfirmButton(); }));
  if (termsToggle) Own(termsToggle->onValueChanged.Subscribe([this](bool on) { WhenTermsToggleChanged(on); }));
  if (confirmButton) Own(confirmButton->onClick.Subscribe([this] { OnClickConfirmButton(); }));
}

void UiNickNameInputBoard::RefreshConfirmButton() {
  // Confirm needs agreed terms and no request under way: agreed while sending gives false, and so
  // does idle without agreement.
  if (confirmButton) confirmButton->interactable = termsAgree.Value() && !nowConnection.Value();
}

void UiNickNameInputBoard::OnClickConfirmButton() {
  PopupManager& popups = PopupManager::Instance();
  if (!CanMakeNickName()) {
    popups.ShowAlarmMessage(kInvalidCharacters);
    return;
  }
  // Copied once here, so the name the player confirms in the popup is the one sent, whatever the
  // field holds by then.
  const std::string nickName = inputField ? inputField->text() : "";
  // Looks for the reserved name anywhere in the text, so a longer name containing it asks for
  // confirmation too.
  if (nickName.find(kReservedName) != std::string::npos) {
    engine::Ref<UiNickNameInputBoard> self(this);
    popups.ShowYesNoPopup(
        CommonString::Notice, kReservedConfirm,
        [self, nickName] {
          if (self) self->SendCreateRequest(nickName);
        },
        [self] {
          if (self) self->nowConnection.Set(false);
        });
  } else {
    SendCreateRequest(nickName);
  }
}

void UiNickNameInputBoard::SendCreateRequest(const std::string& nickName) {
  // Turns confirm off for as long as the request runs, so a second press cannot send the name
  // twice. Every path that ends without a new name has to set it back to false.
  nowConnection.Set(true);
  if (services.client == nullptr) {
    nowConnection.Set(false);
    return;
  }
  // The answer may arrive after the board is destroyed; the Ref lets the callback notice that and
  // do nothing.
  engine::Ref<UiNickNameInputBoard> self(this);
  services.client->UpdateNicknameAsync(nickName, [self](const backend::BackendResult& result) {
    if (self) self->WhenCreateResult(result);
  });
}

void UiNickNameInputBoard::WhenCreateResult(const backend::BackendResult& result) {
  PopupManager& popups = PopupManager::Instance();
  // nowConnection stays true on success, so confirm remains off while the popup is up and no
  // second name can be requested before the board goes away.
  if (result.IsSuccess()) {
    // The first day's attendance, once: a refused name pressed again counts nothing.
    if (DatabaseManager::IsInstance()) DatabaseManager::Instance().userInfoTable.ClearDailyMission();
    if (PlayerData::IsInstance()) PlayerData::Instance().LoadUserNickName();
    // The record load above answers in a later frame; the start button is enabled here without
    // waiting for it.
    if (PreSceneStartButton::IsInstance()) PreSceneStartButton::Instance().SetInteractive();
    engine::Ref<UiNickNameInputBoard> self(this);
    popups.ShowConfirmPopup(
        CommonString::Notice, kCreated,
        [self] {
          if (!self) return;
          // The story callback is kept in the board's own services, so it is called before the
          // board is destroyed.
          if (self->services.startStoryDialog) self->services.startStoryDialog();
          self->scene().Destroy(self->gameObject());
        },
        true);
    return;
  }
  popups.ShowConfirmPopup(CommonString::Notice, GetNickNameErrorCode(result.GetStatusCode()), {}, true);
  // Frees the confirm button again so the player can change the name and retry, provided the terms
  // are still agreed.
  nowConnection.Set(false);
}

void UiNickNameInputBoard::OnClickTermsViewButton() {
  if (services.device != nullptr && !services.termsPageUrl.empty()) services.device->OpenUrl(services.termsPageUrl);
}

// Creates the whole widget tree first and adds the board component last, because its Parts need
// references to the finished input field, toggle and confirm button.
UiNickNameInputBoard& UiNickNameInputBoard::Build(engine::Transform& parent, Services services) {
  engine::GameObject& root = engine::UiStyle::Node(parent, "NickNameInputBoard");
  engine::UiStyle::RectOf(root).Stretch();
  PopupBackdrop::Build(root.transform(), 0.6f);
  engine::Image& panel = engine::UiStyle::Panel(root.transform(), "Panel", {720, 440});
  engine::UiStyle::TitleBand(panel.transform(), "닉네임 생성");

  engine::Text& hint = engine::UiStyle::Label(panel.transform(), "Hint", "한글, 영문, 숫자만 사용할 수 있습니다.", 22);
  engine::UiStyle::RectOf(hint.gameObject()).Place({0.5f, 1}, {0, -90}, {620, 36});

  // The name field: a dark box with the typed text and a placeholder.
  engine::GameObject& field = engine::UiStyle::Node(panel.transform(), "NickNameField");
  engine::UiStyle::RectOf(field).Place({0.5f, 1}, {0, -140}, {560, 72});
  auto& fieldImage = field.AddComponent<engine::Image>();
  fieldImage.color = engine::Color{0.02f, 0.02f, 0.05f, 0.85f};
  fieldImage.cornerRadius = 12;
  fieldImage.frameColor = engine::UiStyle::kGold.WithAlpha(0.8f);
  fieldImage.frameWidth = 2;
  engine::Text& typed = engine::UiStyle::Label(field.transform(), "Text", "", 30, engine::TextAlignH::Left);
  engine::UiStyle::RectOf(typed.gameObject()).Stretch(20, 4, 20, 4);
  typed.wrap = false;
  // Shows typed markup such as <size=20> as plain characters instead of letting it style the
  // field.
  typed.richText = false;
  engine::Text& placeholder =
      engine::UiStyle::Label(field.transform(), "Placeholder", "닉네임을 입력하세요", 28, engine::TextAlignH::Left);
  // The same insets as the typed text, so the placeholder sits exactly where typing will appear.
  engine::UiStyle::RectOf(placeholder.gameObject()).Stretch(20, 4, 20, 4);
  placeholder.color = engine::UiStyle::kCream.WithAlpha(0.45f);
  auto& input = field.AddComponent<engine::InputField>();
  input.textComponent = &typed;
  input.placeholder = &placeholder;
  input.characterLimit = 12;

  // Terms: a check box whose label takes the press too, and a button that opens the terms page.
  engine::Toggle& toggle =
      engine::UiStyle::CheckBox(panel.transform(), "TermsToggle", "이용약관에 동의합니다", {380, 64});
  engine::UiStyle::RectOf(toggle.gameObject()).Place({0, 0}, {44, 122}, {380, 64});
  engine::Button& view = engine::UiStyle::TextButton(panel.transform(), "TermsViewButton", "약관 보기", {180, 64},
                                                     engine::UiStyle::ButtonColor::Blue);
  engine::UiStyle::RectOf(view.gameObject()).Place({1, 0}, {-60, 122}, {180, 64});

  engine::Button& confirm = engine::UiStyle::TextButton(panel.transform(), "ConfirmButton", "확인", {260, 88});
  engine::UiStyle::RectOf(confirm.gameObject()).Place({0.5f, 0}, {0, 24}, {260, 88});
  ButtonSoundPlayer::Attach(view);
  ButtonSoundPlayer::Attach(confirm);

  auto& board = root.AddComponent<UiNickNameInputBoard>(Parts{input, toggle, confirm}, std::move(services));
  // The terms button is not among the Parts that Awake wires, so it is connected here, with the
  // board owning the subscription.
  board.Own(view.onClick.Subscribe([&board] { board.OnClickTermsViewButton(); }));
  return board;
}

}  // namespace mageborn
