/*
 * Shows the summon level and a gauge of the draws made since that level began. Build leaves the
 * texts empty, and Start subscribes to the stored draw count, so WhenGachaNumChanged is the one
 * place that writes them. Levels count from zero in the code and from one on the screen.
 */
#include "game/screens/equipment/UiGachaPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/screens/equipment/GachaDraw.h"

namespace mageborn {

using engine::UiStyle;

// Worked out from the stored count on each call, so it does not depend on the gauge having been
// updated. The result is the zero-based level, one less than the number shown.
int UiGachaPopup::GachaLevel() const {
  return GachaDraw::LevelOf(DatabaseManager::Instance().userInfoTable.Value(UserInfoTable::gachaNum));
}

// Measures progress inside the current level, not from zero. If a level starts at 100 draws and
// the next at 300, a count of 150 shows 50/200 and fills a quarter of the gauge.
void UiGachaPopup::WhenGachaNumChanged(float num) {
  const std::vector<int>& levels = GachaDraw::GachaLevelMinNum();
  const int level = GachaDraw::LevelOf(num);
  gachaLevelText->text = "LV : " + std::to_string(level + 1);
  float fill = 1;
  std::string description;
  // There is a next level only if its threshold is in the list. On the last one the gauge stays
  // full and MAX replaces the number.
  if (level + 1 < static_cast<int>(levels.size())) {
    const long long lo = levels[static_cast<size_t>(level)], hi = levels[static_cast<size_t>(level) + 1];
    const long long n = static_cast<long long>(num);
    description = std::to_string(n - lo) + "/" + std::to_string(hi - lo);
    fill = static_cast<float>(n - lo) / static_cast<float>(hi - lo);
  } else {
    description = "LV : " + std::to_string(level + 1) + "(MAX)";
    gachaLevelText->text = "MAX";
  }
  gaugeDescription->text = description;
  gaugeImage->fillAmount = fill;
}

void UiGachaPopup::Start() {
  Own(DatabaseManager::Instance().userInfoTable.GetTableData(UserInfoTable::gachaNum)->Subscribe([this](float n) {
    WhenGachaNumChanged(n);
  }));
}

UiGachaPopup& UiGachaPopup::Build(engine::Transform& parent) {
  engine::GameObject& root = UiStyle::Node(parent, "UiGachaPopup");
  engine::Text& title =
      UiStyle::Label(root.transform(), "SummonLevelTitle", "소환 레벨", 22, engine::TextAlignH::Left, true);
  UiStyle::RectOf(title.gameObject()).Place({0, 0.5f}, {0, 0}, {130, 40});
  title.color = UiStyle::kGold;
  engine::Text& level = UiStyle::Label(root.transform(), "GachaLevelText", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(level.gameObject()).Place({0, 0.5f}, {130, 0}, {110, 40});
  engine::GameObject& frame = UiStyle::Node(root.transform(), "Gauge");
  UiStyle::RectOf(frame).Place({0, 0.5f}, {250, 0}, {330, 34});
  auto& frameImage = frame.AddComponent<engine::Image>();
  frameImage.sprite = "images/ui/gauge_frame";
  frameImage.fallbackColor = UiStyle::kInset;
  frameImage.raycastTarget = false;
  engine::GameObject& fill = UiStyle::Node(frame.transform(), "Fill");
  UiStyle::RectOf(fill).Stretch(5, 5, 5, 5);
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.sprite = "images/ui/gauge_exp";
  fillImage.fallbackColor = UiStyle::kGold;
  // Filled is the type that lets fillAmount decide how much of the bar is drawn.
  fillImage.type = engine::Image::Type::Filled;
  fillImage.raycastTarget = false;
  engine::Text& gauge = UiStyle::Label(frame.transform(), "GaugeDescription", "", 18, engine::TextAlignH::Center, true);
  UiStyle::RectOf(gauge.gameObject()).Stretch();
  gauge.outline = 2;
  return root.AddComponent<UiGachaPopup>(fillImage, gauge, level);
}

}  // namespace mageborn
