/*
 * Adapts the popup manager to the prompt interface, so the player data can ask for popups without
 * depending on the popup layer.
 */
#pragma once

#include "game/data/player/PlayerDataPrompts.h"

namespace mageborn {

class PopupManager;

// The player data's prompts shown as the game's popups.
class PopupPlayerDataPrompts : public PlayerDataPrompts {
 public:
  explicit PopupPlayerDataPrompts(PopupManager& popups) : popups_(popups) {}

  void ShowConfirmPopup(const std::string& title, const std::string& text, std::function<void()> onConfirm) override;
  void ShowVersionUpPopup(const std::string& title, const std::string& text) override;
  void PostSystemMessage(const std::string& text) override;
  void RestartApplication() override;

 private:
  // Not owned: the manager must outlive this object.
  PopupManager& popups_;
};

}  // namespace mageborn
