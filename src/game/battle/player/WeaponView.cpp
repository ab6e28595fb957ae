/*
 * Builds an item card and fills it for one weapon or one magic book. Build lays out the frame,
 * glint, icon and four corner labels and hands them to the component, and the card has no item
 * until Initialize is called. Initialize writes the parts that stay fixed for an item once, while
 * level and copies are followed through subscriptions to the player's own record. Those
 * subscriptions write straight into the labels, so they are dropped before another item is shown
 * and when the card is destroyed.
 */
#include "game/battle/player/WeaponView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/MagicBookData.h"
#include "game/data/sheets/WeaponData.h"
#include "game/framework/CommonUiContainer.h"

namespace mageborn {

namespace {

// An entry of a shared list by grade; nothing for a grade the list does not have.
template <class T>
std::optional<T> Pick(const std::vector<T>& list, int grade) {
  // With a list of four, grades 0 to 3 give an entry, while -1 and 4 give nothing.
  if (grade < 0 || static_cast<size_t>(grade) >= list.size()) return std::nullopt;
  return list[static_cast<size_t>(grade)];
}

// Shows an owned item's level and copies, following both.
template <class Record>
void Follow(engine::SubscriptionBag& bag, Record* record, int requireUpgrade, engine::Text* levelText,
            engine::Text* amountText) {
  if (record == nullptr) {
    // Not held: no level or count rather than the previous item's.
    if (levelText != nullptr) levelText->text.clear();
    if (amountText != nullptr) amountText->text.clear();
    return;
  }
  if (levelText != nullptr) {
    // The callback holds the bare label pointer, so the bag must be cleared before the label goes
    // away.
    bag.Add(record->level.Subscribe([levelText](int level) { levelText->text = "Lv." + std::to_string(level); }));
  }
  if (amountText != nullptr) {
    bag.Add(record->amount.Subscribe([amountText, requireUpgrade](int amount) {
      // Copies held over copies needed for an upgrade: 3 held with 5 required reads "(3/5)".
      amountText->text = "(" + std::to_string(amount) + "/" + std::to_string(requireUpgrade) + ")";
    }));
  }
}

}  // namespace

void WeaponView::Initialize(const WeaponData* weaponData, const MagicBookData* magicBookData) {
  // Cleared before anything else, so a card reused for another item no longer gets the old item's
  // level and amount.
  itemSubscriptions_.Clear();
  // The two null tests are equal when both or neither are given. The card then keeps its earlier
  // look but follows nothing.
  if ((weaponData == nullptr) == (magicBookData == nullptr)) {
    engine::Log::Warning("WeaponView: give exactly one of a weapon and a magic book");
    return;
  }
  const int id = weaponData != nullptr ? weaponData->id : magicBookData->id;
  const int grade = weaponData != nullptr ? weaponData->grade : magicBookData->grade;
  // Null: without the shared lists (tests) the card shows no grade look.
  if (const CommonUiContainer* common = CommonUiContainer::InstanceOrNull()) {
    if (gradeText != nullptr) {
      // A grade outside the lists gives an empty name in white rather than the previous item's.
      gradeText->text = Pick(common->itemGradeName, grade).value_or("");
      gradeText->color = Pick(common->itemGradeColor, grade).value_or(engine::Color::White());
    }
    if (frame != nullptr) frame->sprite = Pick(common->itemGradeFrame, grade).value_or("");
  } else {
    engine::Log::Warning("WeaponView: no shared interface lists for the grade of item {}", id);
  }
  // Sub-grades count down from 4 to 1 as ids rise, then start over: ids 4, 5, 6 and 7 give 4, 3, 2
  // and 1.
  if (subGradeText != nullptr) subGradeText->text = std::to_string(4 - id % 4) + "등급";
  if (icon != nullptr) icon->sprite = (weaponData != nullptr ? "Weapon/" : "MagicBook/") + std::to_string(id);
  if (shine != nullptr) {
    // Width and brightness both grow with the grade.
    const float strength = static_cast<float>(grade) / 3.f * 0.8f;
    // Grade 0 gives strength 0 and so no glint, and grade 3 gives 0.8. Grade 4 gives about 1.07,
    // where the alpha stops at 1 but the width below still grows.
    shine->color = engine::Color{1, 1, 1, std::clamp(strength, 0.f, 1.f)};
    shine->transform().SetLocalScale({strength, 1.f});
  }
  DatabaseManager& db = DatabaseManager::Instance();
  if (weaponData != nullptr) {
    // The sheet row describes the item, while the player's record is looked up by its string id. A
    // null record blanks both labels.
    Follow(itemSubscriptions_, db.weaponTable.GetWeaponData(weaponData->stringid), weaponData->requireupgrade,
           levelText, amountText);
  } else {
    Follow(itemSubscriptions_, db.magicBookTable.GetMagicBookData(magicBookData->stringid),
           magicBookData->requireupgrade, levelText, amountText);
  }
}

// Parts holds references, so the pointers are set for the card's whole life. The widgets must live
// as long as the card does.
WeaponView::WeaponView(const Parts& parts)
    : gradeText(&parts.gradeText),
      subGradeText(&parts.subGradeText),
      levelText(&parts.levelText),
      amountText(&parts.amountText),
      icon(&parts.icon),
      frame(&parts.frame),
      shine(&parts.shine) {}

WeaponView& WeaponView::Build(engine::Transform& parent, engine::Vec2 size) {
  using engine::UiStyle;
  engine::GameObject& card = UiStyle::Node(parent, "WeaponView");
  UiStyle::RectOf(card).sizeDelta = size;
  auto& frame = card.AddComponent<engine::Image>();
  frame.sprite = "images/icon/frame/grade_0";
  frame.fallbackColor = UiStyle::kInset;
  engine::GameObject& shineObject = UiStyle::Node(card.transform(), "Shine");
  UiStyle::RectOf(shineObject).Stretch(6, 6, 6, 6);
  auto& shine = shineObject.AddComponent<engine::Image>();
  shine.sprite = "images/fx/glint";
  shine.raycastTarget = false;
  // The frame's ring takes 14/128 of the card on each side; the corner labels sit just inside
  // it, and the icon between the top and the bottom row so neither covers the other.
  const engine::Vec2 ring{std::ceil(size.x * 14.f / 128.f) + 2, std::ceil(size.y * 14.f / 128.f) + 1};
  // Label size follows the card's height but stops at 11: a height of 128 gives 16, a height of 80
  // would give 10 and gets 11.
  const int small = std::max(11, static_cast<int>(std::lround(size.y * 0.125f)));
  const float row = static_cast<float>(small) + 3;
  engine::GameObject& iconObject = UiStyle::Node(card.transform(), "Icon");
  // On a 128 by 128 card the ring is 16 by 15 and a row 19, so the icon is inset 16 at the sides
  // and 34 at top and bottom.
  UiStyle::RectOf(iconObject).Stretch(ring.x, ring.y + row, ring.x, ring.y + row);
  auto& icon = iconObject.AddComponent<engine::Image>();
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  auto label = [&](const char* name, engine::Vec2 anchor, engine::TextAlignH align) -> engine::Text& {
    engine::Text& t = UiStyle::Label(card.transform(), name, "", small, align, true);
    engine::RectTransform& rt = UiStyle::RectOf(t.gameObject());
    rt.SetAnchors(anchor, anchor);
    rt.pivot = anchor;
    // Anchor and pivot are the same corner, so the offset must point inwards: positive from a 0
    // edge, negative from a 1 edge.
    rt.anchoredPosition = {anchor.x == 0 ? ring.x : -ring.x, anchor.y == 0 ? ring.y : -ring.y};
    // Each label spans the full inner width, so the two sharing a row are kept apart by their
    // alignment alone.
    rt.sizeDelta = {size.x - 2 * ring.x, row};
    t.outline = 2;
    return t;
  };
  engine::Text& grade = label("Grade", {0, 1}, engine::TextAlignH::Left);
  engine::Text& subGrade = label("SubGrade", {1, 1}, engine::TextAlignH::Right);
  engine::Text& level = label("Level", {0, 0}, engine::TextAlignH::Left);
  engine::Text& amount = label("Amount", {1, 0}, engine::TextAlignH::Right);
  return card.AddComponent<WeaponView>(Parts{grade, subGrade, level, amount, icon, frame, shine});
}

}  // namespace mageborn
