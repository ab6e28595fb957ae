/*
 * Forwards the player data's prompts to the popup manager, keeping no state of its own.
 */
#include "game/data/player/PopupPlayerDataPrompts.h"

#include "game/framework/PopupManager.h"

namespace mageborn {

void PopupPlayerDataPrompts::ShowConfirmPopup(const std::string& title, const std::string& text,
                                              std::function<void()> onConfirm) {
  // An empty onConfirm is passed on unchanged; the interface allows a popup with nothing to run
  // after the confirm.
  popups_.ShowConfirmPopup(title, text, std::move(onConfirm));
}

void PopupPlayerDataPrompts::ShowVersionUpPopup(const std::string& title, const std::string& text) {
  popups_.ShowVersionUpPopup(title, text);
}

void PopupPlayerDataPrompts::PostSystemMessage(const std::string& text) { popups_.PostSystemMessage(text); }

void PopupPlayerDataPrompts::RestartApplication() { popups_.RestartApplication(); }

}  // namespace mageborn
