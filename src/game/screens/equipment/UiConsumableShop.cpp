/*
 * Builds the potion screen from a fixed table of offers, one scroll row for each, with a hint line
 * under the list. Build makes the frame and the rows first and adds the screen component last,
 * handing it the finished cells. Buying is left to the rows; the screen itself sets the guide text
 * on start and moves to the end of its siblings whenever it is enabled.
 */
#include "game/screens/equipment/UiConsumableShop.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/GoodsTable.h"
#include "game/screens/equipment/UiConsumableItemView.h"
#include "game/screens/shell/UiManagerDescription.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize{1220, 540};

}  // namespace

void UiConsumableShop::Start() {
  // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
  if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull())
    guide->SetManagerDescription(ManagerDescriptionType::potionDescription);
}

void UiConsumableShop::OnEnable() { transform().SetAsLastSibling(); }

UiConsumableShop& UiConsumableShop::Build(engine::Transform& parent) {
  const Frame frame = BuildEmptyFrame(parent, "UiConsumableShop", Title, kSize);
  engine::Transform& panel = frame.panel.transform();
  engine::ScrollRect& list = UiStyle::ScrollList(panel, "PotionList", {1180, 372}, 8);
  UiStyle::RectOf(list.gameObject()).Place({0, 1}, {20, -84}, {1180, 372});
  engine::Transform& rows = list.content->gameObject().transform();
  struct Offer {
    const char* goods;
    const char* name;
    int price, amount;
    const char* icon;
    const char* effect;
  };
  // Price comes before amount, and both are ints, so swapping them would still compile. The first
  // row sells 10 potions for 20 blue stones, 2 a potion; the last sells 5 for 100, 20 a potion.
  const Offer offers[] = {
      {GoodsTable::Potion_0, "소형 회복 포션", 20, 10, "images/icon/goods/potion_small_red", "체력과 마력 20% 회복"},
      {GoodsTable::Potion_1, "대형 회복 포션", 50, 10, "images/icon/goods/potion_large_red", "체력과 마력 50% 회복"},
      {GoodsTable::Potion_2, "완전 회복 포션", 100, 5, "images/icon/goods/potion_purple", "체력과 마력 100% 회복"}};
  std::vector<UiConsumableItemView*> cells;
  for (const Offer& o : offers) {
    // Rows go under the list's content, not the panel, so that they scroll.
    cells.push_back(&UiConsumableItemView::Build(rows, o.goods, o.name, o.price, o.amount, o.icon, o.effect));
  }
  engine::Text& hint = UiStyle::Label(panel, "Hint", "산 포션은 필드의 포션 선택 버튼에서 고를 수 있습니다.", 20,
                                      engine::TextAlignH::Center, true);
  UiStyle::RectOf(hint.gameObject()).Place({0.5f, 0}, {0, 26}, {1000, 34});
  hint.color = engine::Color{0.8f, 0.8f, 0.9f, 1};
  return AddScreen<UiConsumableShop>(frame, std::move(cells));
}

}  // namespace mageborn
