/*
 * Lays out one theme's block and fills it with stage cells. Build sizes the block from the number
 * of cells it will hold and prepares the backdrop, the title and a five-column grid. Initialize
 * then picks the picture and name for the theme and adds one cell per map id to the grid.
 */
#include "game/battle/hud/UiQuickMoveThemaSet.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/hud/UiQuickMoveThemaCell.h"
#include "game/framework/CommonString.h"

namespace mageborn {

namespace {
constexpr int kColumns = 5;
constexpr float kCellHeight = 88;
constexpr float kSpacing = 10;
}  // namespace

void UiQuickMoveThemaSet::Initialize(int mapthema, const std::vector<int>& mapIds) {
  // A theme outside the picture array falls back to 0: with six pictures, both -1 and 6 show theme
  // 0. The name uses the same index, so picture and title stay in step.
  const size_t theme = mapthema >= 0 && mapthema < static_cast<int>(themas.size()) ? static_cast<size_t>(mapthema) : 0;
  if (bg != nullptr) bg->sprite = themas[theme];
  if (stageDescription != nullptr) stageDescription->text = std::string(CommonString::ThemaName[theme]);
  for (int id : mapIds) {
    UiQuickMoveThemaCell& cell = UiQuickMoveThemaCell::Build(*cellParent);
    cell.Initialize(id);
    cells.push_back(&cell);
  }
}

UiQuickMoveThemaSet& UiQuickMoveThemaSet::Build(engine::Transform& parent, int cellCount) {
  // Rounds up to whole rows. Seven cells give (7 + 4) / 5 = 2 rows and a height of 56 + 176 + 10 +
  // 16 = 258.
  const int rows = (cellCount + kColumns - 1) / kColumns;
  const float height = 56 + rows * kCellHeight + (rows - 1) * kSpacing + 16;
  engine::GameObject& root = engine::UiStyle::Node(parent, "UiQuickMoveThemaSet");
  auto& rect = engine::UiStyle::RectOf(root);
  rect.sizeDelta = {840, height};
  auto& element = root.AddComponent<engine::LayoutElement>();
  // The same height goes to the layout element, so a layout group that reads preferred sizes
  // reserves the full block.
  element.preferredHeight = height;
  element.preferredWidth = 840;
  auto& bg = root.AddComponent<engine::Image>();
  bg.preserveAspect = false;
  bg.color = engine::Color{0.75f, 0.75f, 0.8f, 1};
  bg.cornerRadius = 14;
  bg.raycastTarget = false;

  engine::Text& title =
      engine::UiStyle::Label(root.transform(), "StageDescription", "", 26, engine::TextAlignH::Left, true);
  auto& titleRect = engine::UiStyle::RectOf(title.gameObject());
  titleRect.anchorMin = {0, 1};
  titleRect.anchorMax = {1, 1};
  titleRect.pivot = {0, 1};
  titleRect.anchoredPosition = {18, -8};
  // The anchors span the full width, so -36 is taken off it: 840 - 36 = 804, leaving 18 on each
  // side.
  titleRect.sizeDelta = {-36, 44};
  title.outline = 2;

  engine::GameObject& cells = engine::UiStyle::Node(root.transform(), "CellParent");
  // The 56 is the title space counted in the height above; change the two together.
  engine::UiStyle::RectOf(cells).Stretch(16, 12, 16, 56);
  auto& grid = cells.AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {150, kCellHeight};
  grid.spacing = {kSpacing, kSpacing};
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  // Five cells and four gaps take 5 * 150 + 4 * 10 = 790, which fits in the 840 width.
  grid.constraintCount = kColumns;
  return root.AddComponent<UiQuickMoveThemaSet>(Parts{cells.transform(), title, bg});
}

}  // namespace mageborn
