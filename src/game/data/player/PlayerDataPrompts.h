#pragma once

#include <functional>
#include <string>

namespace mageborn {

// What the player data needs from the popup layer. The popup manager implements it; without one
// the texts go to the log.
class PlayerDataPrompts {
 public:
  virtual ~PlayerDataPrompts() = default;
  // A confirm popup that closes on confirm and then runs onConfirm (if any).
  virtual void ShowConfirmPopup(const std::string& title, const std::string& text, std::function<void()> onConfirm) = 0;
  // The popup that never closes; each confirm opens the game's store page.
  virtual void ShowVersionUpPopup(const std::string& title, const std::string& text) = 0;
  // One line of the system message log.
  virtual void PostSystemMessage(const std::string& text) = 0;
  virtual void RestartApplication() = 0;
};

}  // namespace mageborn
