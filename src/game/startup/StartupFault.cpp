/*
 * Shows the popup that replaces sign-in when the game cannot go on, and acts on the player's
 * answer. Start picks the case: another running copy or an unreadable save can only quit, while a
 * damaged save may also be set aside through StartOver. A successful StartOver publishes the new
 * client in the shared services and reloads the start scene, which can then sign in.
 */
#include "game/startup/StartupFault.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/UiYesNoPopup.h"
#include "game/startup/EmbeddedSave.h"
#include "game/startup/GameScenes.h"
#include "game/startup/StartupServices.h"

namespace mageborn {

namespace {
// The player's own clock: the time they last played.
std::string LocalTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &tm);
  return buffer;
}

// A long path goes on two lines, folder and name, so it stays inside the popup.
std::string FileLine(const std::string& file) {
  // The length is in bytes, so a Hangul syllable counts as three. A 60-byte path whose last slash
  // is at index 40 splits into 41 bytes with the slash and a 19-byte name.
  const std::size_t slash = file.rfind('/');
  if (file.size() <= 48 || slash == std::string::npos) return "<size=20>" + file + "</size>";
  return "<size=20>" + file.substr(0, slash + 1) + "\n" + file.substr(slash + 1) + "</size>";
}
}  // namespace

bool StartupFault::Pending(const StartupServices& services) {
  return services.anotherCopyRunning || (services.embeddedSave != nullptr && services.embeddedSave->fault());
}

std::string StartupFault::DamagedText(const std::string& file, const std::string& backupTime) {
  std::string text =
      "저장 파일이 손상되어 열 수 없습니다.\n" + FileLine(file) + "\n\n손상된 파일은 옆에 따로 보관하고\n";
  if (backupTime.empty()) return text + "새 계정으로 시작할까요? (백업 없음)";
  return text + "마지막 백업(" + backupTime + ")에서 시작할까요?";
}

std::string StartupFault::CannotOpenText(const std::string& file, const std::string& reason) {
  return "저장 파일을 열 수 없습니다.\n" + FileLine(file) + "\n<size=20>" + reason + "</size>\n\n게임을 종료합니다.";
}

void StartupFault::Start() {
  // Checked first, so the save popups are not offered while another copy uses the folder. Past
  // this branch a save fault must exist, because ShowSaveFault dereferences embeddedSave and its
  // fault unchecked; Pending returning true guarantees that.
  if (services->anotherCopyRunning) {
    PopupManager::Instance().ShowConfirmPopup(
        CommonString::Notice, kAnotherCopyRunning, [this] { QuitWithError(); }, true);
    return;
  }
  ShowSaveFault();
}

void StartupFault::ShowSaveFault() {
  const EmbeddedSave::Fault& fault = *services->embeddedSave->fault();
  PopupManager& popups = PopupManager::Instance();
  if (!fault.damaged) {
    popups.ShowConfirmPopup(
        CommonString::Notice, CannotOpenText(fault.file, fault.reason), [this] { QuitWithError(); }, true);
    return;
  }
  // An empty time makes DamagedText offer a new account instead of a backup. The yes button's
  // label below is chosen from the same fault.backup, so text and button agree.
  const std::string when = fault.backup ? LocalTime(fault.backup->takenAt) : std::string();
  engine::Ref<StartupFault> self(this);
  UiYesNoPopup& popup = popups.ShowYesNoPopup(
      CommonString::Notice, DamagedText(fault.file, when),
      [self] {
        if (self) self->StartOver();
      },
      [self] {
        if (self) self->QuitWithError();
      });
  popup.SetAnswers(fault.backup ? kFromBackupAnswer : kNewAccountAnswer, kQuitAnswer);
}

void StartupFault::StartOver() {
  EmbeddedSave& save = *services->embeddedSave;
  if (!save.SetAsideAndStartOver()) {
    // The popup is built afresh from the fault as it stands after the failed attempt, so the
    // player can try again or quit.
    ShowSaveFault();
    return;
  }
  // Must come before the scene load, since the new start scene signs in with the client held in
  // services.
  services->client = &save.backend()->client();
  // The start scene again, now with a save to sign in to.
  engine().scenes().LoadScene(GameScenes::kStartScene);
}

void StartupFault::QuitWithError() { engine().Quit(1); }

}  // namespace mageborn
