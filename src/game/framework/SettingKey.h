/*
 * Spells out the strings under which the options are stored; each constant has the same text as
 * its key, and changing a string would leave the value a player already saved under the old one
 * unread.
 */
#pragma once

namespace mageborn {

// The stored preference keys of the player's options.
struct SettingKey {
  static constexpr const char* bgmVolume = "bgmVolume";
  static constexpr const char* efxVolume = "efxVolume";
  static constexpr const char* view = "view";
  static constexpr const char* GraphicOption = "GraphicOption";
  static constexpr const char* FrameRateOption = "FrameRateOption";
  static constexpr const char* ShowDamageFont = "ShowDamageFont";
  static constexpr const char* ShowEffect = "ShowEffect";
  static constexpr const char* ShakeCamera = "ShakeCamera";
  static constexpr const char* PotionUseHpOption = "PotionUseHpOption";
};

}  // namespace mageborn
