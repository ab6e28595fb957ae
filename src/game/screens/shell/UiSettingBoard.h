#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Slider;
class Toggle;
class Transform;
}  // namespace engine

// The settings: volumes, zoom, graphics, frame rate, the on/off options and the potion
// threshold, each written to the options at once; the story replay, the player forum, the
// force save and battery saving.
class UiSettingBoard : public engine::Component {
 public:
  static constexpr const char* Title = "설정";
  static constexpr const char* HelpText =
      "설정은 바꾸는 즉시 저장되고 적용됩니다.\n"
      "강제 저장: 지금까지의 진행을 바로 서버에 저장합니다. (1분에 한 번)\n"
      "절전 모드: 화면만 끄고 전투와 자동 사냥은 계속됩니다.\n"
      "화면을 빠르게 10번 터치하면 절전 모드가 풀립니다.";
  static constexpr std::string_view GraphicLabels[] = {"낮음", "중간", "높음", "최고"};
  static constexpr std::string_view FrameRateLabels[] = {"30", "45", "60"};
  static constexpr std::string_view PotionLabels[] = {"30%", "60%", "90%"};

  // The board's controls, built before it.
  struct Widgets {
    engine::Slider* bgmSlider = nullptr;
    engine::Slider* efxSlider = nullptr;
    engine::Slider* vierSlider = nullptr;
    std::array<engine::Toggle*, 4> graphicOptionToggle{};
    std::array<engine::Toggle*, 3> frameRateToggle{};
    std::array<engine::Toggle*, 3> potionToggle{};
    engine::Toggle* showDamageFontToggle = nullptr;
    engine::Toggle* showEffectToggle = nullptr;
    engine::Toggle* shakeCameraToggle = nullptr;
  };

  explicit UiSettingBoard(const Widgets& widgets) : widgets(widgets) {}

  const Widgets widgets;
  bool initialized = false;

  void Graphic_Low_Select(bool on) { SelectGraphic(0, on); }
  void Graphic_Middle_Select(bool on) { SelectGraphic(1, on); }
  void Graphic_High_Select(bool on) { SelectGraphic(2, on); }
  void Graphic_Very_High_Select(bool on) { SelectGraphic(3, on); }
  void FrameRate_Low_Select(bool on) { SelectFrameRate(0, on); }
  void FrameRate_Middle_Select(bool on) { SelectFrameRate(1, on); }
  void FrameRate_High_Select(bool on) { SelectFrameRate(2, on); }
  void ShowDamageFont(bool on);
  void ShowEffect(bool on);
  void ShakeCamera(bool on);
  void OnClickStory();
  void OnClickCafeButton();
  void OnClickForceSaveButton();
  void OnClickBatterySafeButton();
  void OnClickClose();

  // The board, closed by its own button and shown again by the menu.
  static engine::GameObject& Build(engine::Transform& parent);

 protected:
  void Start() override;

 private:
  void SelectGraphic(int option, bool on);
  void SelectFrameRate(int option, bool on);
  void SelectPotion(int option, bool on);
  void Bind();
};

}  // namespace mageborn
