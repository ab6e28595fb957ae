/*
 * Offers three sizes of draw and passes each finished draw to the result view. A press runs
 * OnClickOpenButton, which gives the count and price to GachaDraw; the results come back through a
 * callback and open the view. Along with them the view gets a retry function that leads back into
 * OnClickOpenButton, so both its retry button and its auto mode repeat the last offer through the
 * same path and at the same price. The view is only pointed to, while the GachaDraw belongs to the
 * panel.
 */
#include "game/screens/equipment/UiGachaPanel.h"

#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/screens/equipment/UiGachaResultView.h"

namespace mageborn {

namespace {

using engine::UiStyle;

// Draw counts and blue-stone prices of the offers; the larger ones cost a little less a draw.
const int kAmounts[] = {1, 10, 30};
// Paired with kAmounts by index, so both need the same length and order, and Build makes a button
// for three of them. A single draw costs 50, ten cost 45 each and thirty about 43.
const int kPrices[] = {50, 450, 1300};

}  // namespace

UiGachaPanel::UiGachaPanel(UiGachaResultView& resultView, std::unique_ptr<GachaDraw> draw)
    : gachaAmount(std::begin(kAmounts), std::end(kAmounts)),
      gachaPrice(std::begin(kPrices), std::end(kPrices)),
      resultView(&resultView),
      draw_(std::move(draw)) {}

// An index outside the offers is ignored before anything is stored or spent. A valid one becomes
// the offer that a retry repeats.
void UiGachaPanel::OnClickOpenButton(int idx) {
  if (idx < 0 || idx >= static_cast<int>(gachaAmount.size())) return;
  lastGachaIdx = idx;
  const int count = gachaAmount[static_cast<size_t>(idx)], price = gachaPrice[static_cast<size_t>(idx)];
  // The callbacks can run after this method has returned, so they hold a Ref they can test instead
  // of a bare this.
  engine::Ref<UiGachaPanel> self(this);
  auto outcome = draw_->Draw(
      count, price,
      [self](const std::vector<GachaResultCellInfo>& results) {
        // The screen may be gone by the time the write is stored; the draw stays stored.
        if (!self) return;
        // The retry reads lastGachaIdx when it is used, not now. After the offer of ten, index 1,
        // it asks for ten more at 450 and goes through the stone check again.
        self->resultView->Initialize(results, [self] {
          if (self) self->OnClickOpenButton(self->lastGachaIdx);
        });
      },
      [self] {
        if (self) self->resultView->autoToggle->SetIsOn(false);
      });
  if (outcome == GachaDraw::Outcome::NotEnoughStones) {
    PopupManager::Instance().ShowAlarmMessage(CommonString::GetItemName(Item_Type::BlueStone) + "이 부족합니다.");
    // While auto is on, the view's close and retry buttons are locked. With no draw coming, auto
    // has to end here or the player could not leave the results.
    resultView->autoToggle->SetIsOn(false);
  }
}

UiGachaPanel& UiGachaPanel::Build(engine::Transform& parent, GachaKind kind, UiGachaResultView& resultView) {
  const bool weapon = kind == GachaKind::Weapon;
  engine::GameObject& root = UiStyle::Node(parent, weapon ? "UiWeaponGacha" : "UiMagicBookGacha");
  UiStyle::InsetFrame(root);
  // The random source captures the engine rather than the panel, which does not exist yet when its
  // GachaDraw is made.
  engine::Engine* engine = &root.scene().engine();
  auto& panel = root.AddComponent<UiGachaPanel>(
      resultView, std::make_unique<GachaDraw>(DatabaseManager::Instance(), kind, [engine](float min, float max) {
        return engine->random().Range(min, max);
      }));
  engine::Text& title = UiStyle::Label(root.transform(), "Title", weapon ? "무기 소환" : "마법서 소환", 26,
                                       engine::TextAlignH::Center, true);
  UiStyle::RectOf(title.gameObject()).Place({0.5f, 1}, {0, -12}, {400, 40});
  title.color = UiStyle::kGold;
  engine::Text& info = UiStyle::Label(
      root.transform(), "Info", weapon ? "지팡이를 소환해 공격력을 높이세요" : "마법서를 소환해 스킬을 강화하세요", 18,
      engine::TextAlignH::Center);
  UiStyle::RectOf(info.gameObject()).Place({0.5f, 1}, {0, -54}, {520, 30});
  for (int i = 0; i < 3; ++i) {
    const std::string label = std::to_string(kAmounts[i]) + "번 소환";
    engine::Button& button = UiStyle::TextButton(
        root.transform(), std::string(weapon ? "Weapon" : "MagicBook") + "Offer_" + std::to_string(i), label,
        {170, 120}, i == 2 ? UiStyle::ButtonColor::Purple : UiStyle::ButtonColor::Blue);
    // Counts from the middle button: i - 1 gives -182, 0 and 182, and with a width of 170 the gaps
    // are 12.
    UiStyle::RectOf(button.gameObject()).Place({0.5f, 0}, {(i - 1) * 182.f, 24}, {170, 120});
    if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true)) {
      text->fontSize = 22;
      // Keeps the caption out of the bottom 40 of the button, where the price goes.
      UiStyle::RectOf(text->gameObject()).Stretch(0, 40, 0, 0);
    }
    engine::GameObject& price = UiStyle::Node(button.transform(), "Price");
    UiStyle::RectOf(price).Place({0.5f, 0}, {0, 10}, {150, 34});
    auto& priceBack = price.AddComponent<engine::Image>();
    priceBack.color = engine::Color{0, 0, 0, 0.35f};
    priceBack.cornerRadius = 10;
    // The back and the icon let presses through, so touching the price still presses the offer.
    priceBack.raycastTarget = false;
    engine::GameObject& icon = UiStyle::Node(price.transform(), "Icon");
    UiStyle::RectOf(icon).Place({0, 0.5f}, {8, 0}, {28, 28});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.sprite = "images/icon/goods/blue_stone";
    iconImage.fallbackColor = engine::Color::Rgba8(58, 138, 232);
    iconImage.raycastTarget = false;
    engine::Text& priceText = UiStyle::Label(price.transform(), "PriceText", std::to_string(kPrices[i]), 20,
                                             engine::TextAlignH::Center, true);
    UiStyle::RectOf(priceText.gameObject()).Stretch(36, 0, 6, 0);
    panel.Own(button.onClick.Subscribe([&panel, i] { panel.OnClickOpenButton(i); }));
  }
  ButtonSoundPlayer::AttachAll(panel.transform());
  return panel;
}

}  // namespace mageborn
