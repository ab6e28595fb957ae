#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/screens/equipment/GachaDraw.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace engine

class WeaponView;

// One result card: the item card, its count and the unique's glow.
class GachaResultViewCell : public engine::Component {
 public:
  static constexpr const char* GetUniqueKey = "GetUnique";
  GachaResultViewCell(WeaponView& weaponView, engine::Text& amountText, engine::GameObject& uniqueEffect)
      : weaponView(&weaponView), amountText(&amountText), uniqueEffect(&uniqueEffect) {}

  WeaponView* const weaponView;
  engine::Text* const amountText;
  engine::GameObject* const uniqueEffect;

  // A unique (grade 3) also glows, sounds and flashes the screen white.
  void Initialzie(const WeaponData* weaponData, const MagicBookData* magicBookData, int amount);
};

// The results of a draw, revealed one by one; a touch shows them all. Auto mode draws the
// same offer again after each full reveal until it is switched off or the stones run out.
class UiGachaResultView : public engine::Component {
 public:
  static constexpr const char* GachaCompleteKey = "GachaComplete";
  static constexpr float CellInterval = 0.01f;
  static constexpr float autoDelay = 0.35f;

  struct Parts {
    engine::GameObject& rootObject;  // the whole view, shown while results are up
    engine::Transform& cellParent;
    engine::Button& closeButon;
    engine::Button& gachaButton;  // draws the same offer again
    engine::Toggle& autoToggle;
  };

  explicit UiGachaResultView(const Parts& parts);

  engine::GameObject* const rootObject;
  engine::Transform* const cellParent;
  std::vector<GachaResultViewCell*> GachaResultViewCellContainer;
  engine::GameObject* const closeButton;
  engine::GameObject* const retryButton;
  engine::Button* const gachaButton;
  engine::Button* const closeButon;
  engine::Toggle* const autoToggle;

  std::function<void()> retryCallback;
  std::vector<GachaResultCellInfo> results;
  bool isAuto = false;
  int state = 1;

  void Initialize(std::vector<GachaResultCellInfo> results, std::function<void()> retryCallback);
  void SkipDirection();
  void WhenDirectionEnd();
  void OnClickRetryButton();
  void OnAutoStateChanged(bool autoOn);
  void Close();
  // Seconds until auto mode draws again; negative when nothing is pending.
  float autoWait() const { return autoWait_; }

  static UiGachaResultView& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void EnsureCells(size_t count);
  void ShowCell(size_t index);
  bool revealing_ = false;
  size_t nextCell_ = 0;
  float cellTimer_ = 0;
  float autoWait_ = -1;
};

}  // namespace mageborn
