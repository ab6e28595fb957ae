/*
 * Checks how the UI turns anchors, pivots, offsets and layout groups into rectangles, against
 * values worked out by hand in canvas units, y up. A test builds boxes under the fixture's canvas,
 * sets their fields and compares rect() with the box it wants. Plain rects are read straight after
 * a change, with no frame or rebuild between, while the layout group tests call RebuildLayout
 * first. Boxes are placed in their parent's space but rect() answers in canvas space, so nested
 * expectations include the parent's position.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace mageborn::engine::testing {
namespace {

// The tolerance absorbs float rounding, and the non-fatal checks report every wrong field of a
// rect in one run.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

using RectLayoutTest = UiFixture;

// Inside a 400x200 parent at (100, 50), y up.
TEST_F(RectLayoutTest, AnchorsPivotAndOffsetsGiveTheExpectedRect) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect want;
  };
  // Size is the anchor span times the parent's size, plus sizeDelta; the box's pivot point then
  // lands on the anchor plus the position. For the centre row the anchor is (300, 150), so x is
  // 300 - 100 * 0.5 = 250 and y is 150 - 40 * 0.5 = 130. For the stretch with 20 in, the width is
  // 400 - 40 = 360.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {110, 70, 50, 50}},
      {"top-right corner, pivot at its own top-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {80, 30},
       {410, 210, 80, 30}},
      {"pivot moves the rect around the anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 1},
       {0, 0},
       {100, 40},
       {300, 110, 100, 40}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
      {"stretch with 20 in on each side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {120, 70, 360, 160}},
      {"top band stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 190, 400, 60}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 50, 200, 200}},
  };
  RectTransform& parent = Box("parent", {100, 50, 400, 200});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases pile up as siblings, which is harmless because the parent has no layout group to
    // arrange them.
    GameObject& o = scene().CreateGameObject(c.name, &parent.transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    ExpectRect(rt.rect(), c.want);
  }
}

TEST_F(RectLayoutTest, StretchInsetsHoldForAnyPivotAndNestedRectsFollowTheirParent) {
  RectTransform& outer = Box("outer", {0, 0, 600, 400});
  GameObject& mid = scene().CreateGameObject("mid", &outer.transform());
  auto& midRect = mid.AddComponent<RectTransform>();
  midRect.pivot = {0.2f, 0.9f};
  // The insets run left, bottom, right, top: 600 - 10 - 30 = 560 wide and 400 - 20 - 40 = 340
  // high. The uneven pivot must not shift the result.
  midRect.Stretch(10, 20, 30, 40);
  ExpectRect(midRect.rect(), {10, 20, 560, 340});

  GameObject& inner = scene().CreateGameObject("inner", &mid.transform());
  auto& innerRect = inner.AddComponent<RectTransform>();
  // The anchor serves as the pivot too: the box's bottom-right corner goes to mid's corner (570,
  // 20) moved by (-5, 5), so x is 565 - 50 = 515.
  innerRect.Place({1, 0}, {-5, 5}, {50, 50});
  ExpectRect(innerRect.rect(), {515, 25, 50, 50});

  // Moving the outer box moves everything inside; scale applies about the pivot to the drawn rect.
  outer.anchoredPosition = {100, 100};
  ExpectRect(innerRect.rect(), {615, 125, 50, 50});
  midRect.transform().SetLocalScale({0.5f, 0.5f});
  // rect() leaves scale out, so a scaled parent does not disturb the layout inside it.
  ExpectRect(innerRect.rect(), {615, 125, 50, 50});
  const Rect m = midRect.rect();
  // mid now starts at (110, 120), which puts its pivot at (222, 426). The inner corner is drawn
  // halfway from there to (615, 125), at (418.5, 275.5).
  const Vec2 pivot{m.x + m.width * 0.2f, m.y + m.height * 0.9f};
  ExpectRect(innerRect.drawnRect(), {pivot.x + (615 - pivot.x) * 0.5f, pivot.y + (125 - pivot.y) * 0.5f, 25, 25});
}

TEST_F(RectLayoutTest, CanvasMatchesHeightOrWidthOfTheWindow) {
  input().SetScreenSize({2560, 1080});  // a wide phone
  // The canvas starts out matching height: 1080 / 720 = 1.5 pixels a unit, and 2560 / 1.5 gives
  // the width.
  EXPECT_FLOAT_EQ(canvas().scaleFactor(), 1.5f);
  EXPECT_NEAR(canvas().size().x, 1706.667f, 1e-2f);
  EXPECT_FLOAT_EQ(canvas().size().y, 720);
  // A top-right widget stays in the top-right corner of the wider canvas.
  RectTransform& goods = Box("goods", {0, 0, 100, 50});
  goods.Place({1, 1}, {0, 0}, {100, 50});
  ExpectRect(goods.rect(), {canvas().size().x - 100, 670, 100, 50});
  // Window pixels (y down) land on canvas units (y up).
  const Vec2 p = canvas().ScreenToCanvas({1500, 0});
  EXPECT_NEAR(p.x, 1000, 1e-3f);
  EXPECT_NEAR(p.y, 720, 1e-3f);

  // Matching width keeps 1280 units across, so a unit is 640 / 1280 = 0.5 pixels and 480 pixels
  // make 960 units.
  canvas().match = Canvas::Match::Width;
  input().SetScreenSize({640, 480});
  EXPECT_FLOAT_EQ(canvas().size().x, 1280);
  EXPECT_FLOAT_EQ(canvas().size().y, 960);
}

TEST_F(RectLayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
  RectTransform& list = Box("list", {0, 0, 300, 500});
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom.
  group.padding = {10, 20, 30, 40};
  group.spacing = 5;
  group.childAlignment = ChildAlignment::UpperCenter;
  RectTransform& a = Box("a", {0, 0, 100, 50}, &list.transform());
  RectTransform& hidden = Box("hidden", {0, 0, 100, 999}, &list.transform());
  RectTransform& b = Box("b", {0, 0, 200, 60}, &list.transform());
  // An inactive child takes up neither its height nor a gap, so b sits right below a, at 420 - 5 -
  // 60 = 355.
  hidden.gameObject().SetActive(false);
  canvas().RebuildLayout();
  // Inner area: x 10..280, top at 470. Centred across: (270 - w) / 2.
  ExpectRect(a.rect(), {10 + 85, 420, 100, 50});
  ExpectRect(b.rect(), {10 + 35, 355, 200, 60});

  // Controlled width fills the inner width; forced height shares out the spare room.
  group.childControlWidth = true;
  group.childForceExpandWidth = true;
  group.childControlHeight = true;
  group.childForceExpandHeight = true;
  // The shares of spare room are added to these fixed heights, not to rects that an earlier pass
  // has already stretched.
  a.gameObject().AddComponent<LayoutElement>().preferredHeight = 50;
  b.gameObject().AddComponent<LayoutElement>().preferredHeight = 60;
  canvas().RebuildLayout();
  canvas().RebuildLayout();  // a second pass must not grow anything
  // The inner height is 500 - 30 - 40 = 430. The gap and the preferred heights leave 315, or 157.5
  // for each active child.
  const float spare = (430 - 5 - 110) / 2.0f;
  ExpectRect(a.rect(), {10, 470 - 50 - spare, 270, 50 + spare});
  ExpectRect(b.rect(), {10, 40, 270, 60 + spare});
}

TEST_F(RectLayoutTest, HorizontalGroupAlignsLowerRightAndFitsItsContent) {
  RectTransform& row = Box("row", {0, 0, 500, 100});
  auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  group.spacing = 10;
  group.childAlignment = ChildAlignment::LowerRight;
  RectTransform& a = Box("a", {0, 0, 100, 40}, &row.transform());
  RectTransform& b = Box("b", {0, 0, 50, 80}, &row.transform());
  canvas().RebuildLayout();
  // The content is 100 + 10 + 50 = 160 wide, so it starts at 500 - 160 = 340.
  ExpectRect(a.rect(), {340, 0, 100, 40});
  ExpectRect(b.rect(), {450, 0, 50, 80});

  // The row now takes its width from its content, 5 + 100 + 10 + 50 + 5 = 170, which leaves the
  // right alignment no slack to use.
  group.fitWidth = true;
  group.padding = {5, 5, 0, 0};
  canvas().RebuildLayout();
  EXPECT_FLOAT_EQ(row.rect().width, 170);
  ExpectRect(a.rect(), {5, 0, 100, 40});
}

TEST_F(RectLayoutTest, GridFillsRowsFromTheTopLeft) {
  RectTransform& grid = Box("grid", {0, 0, 330, 400});
  auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
  // The cells take this size in place of their own 1x1.
  g.cellSize = {100, 80};
  g.spacing = {10, 20};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Box("cell" + std::to_string(i), {0, 0, 1, 1}, &grid.transform()));
  canvas().RebuildLayout();
  int columns = 0, rows = 0;
  // Three columns need 3 * 100 + 2 * 10 = 320 of the 330 units and a fourth would need 430, so
  // five cells make two rows.
  g.GridShape(5, columns, rows);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(rows, 2);
  ExpectRect(cells[0]->rect(), {0, 320, 100, 80});
  ExpectRect(cells[2]->rect(), {220, 320, 100, 80});
  ExpectRect(cells[3]->rect(), {0, 220, 100, 80});

  g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 2;
  g.childAlignment = ChildAlignment::UpperCenter;
  g.fitHeight = true;
  canvas().RebuildLayout();
  EXPECT_FLOAT_EQ(grid.rect().height, 3 * 80 + 2 * 20);
  // The last cell is alone in its row yet keeps the first column of the centred 210-wide block: x
  // is 60, not the 115 it would get if centred by itself.
  ExpectRect(cells[4]->rect(), {(330 - 210) / 2.0f, 0, 100, 80});
}

}  // namespace
}  // namespace mageborn::engine::testing
