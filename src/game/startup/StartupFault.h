#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn {

struct StartupServices;

// Takes the start scene's place of the sign-in when this copy cannot play yet: another copy runs
// on the same data folder (say so, quit with status 1), or the save file cannot be trusted (quit,
// or keep the damaged file aside and start over from the newest good backup or a new account).
class StartupFault : public engine::Component {
 public:
  explicit StartupFault(StartupServices& services) : services(&services) {}

  StartupServices* const services;

  // True when the start scene must show a fault instead of signing in.
  static bool Pending(const StartupServices& services);

  static constexpr const char* kAnotherCopyRunning =
      "게임이 이미 실행 중입니다.\n같은 저장 폴더로는 하나만 실행할 수 있습니다.";
  static constexpr const char* kQuitAnswer = "종료";
  static constexpr const char* kFromBackupAnswer = "백업에서 시작";
  static constexpr const char* kNewAccountAnswer = "새로 시작";

  // The texts of the save fault popups (the file and what is offered filled in).
  static std::string DamagedText(const std::string& file, const std::string& backupTime);
  static std::string CannotOpenText(const std::string& file, const std::string& reason);

 protected:
  void Start() override;

 private:
  void ShowSaveFault();
  void StartOver();
  void QuitWithError();
};

}  // namespace mageborn
