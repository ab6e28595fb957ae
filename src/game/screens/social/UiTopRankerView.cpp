/*
 * Holds the three leader cards of a board and reads their pictures ahead of time. Build makes the
 * cards in rank order and gives them to the view, which hands them out by index and can hide them
 * together. Each time the view is enabled before the reading has finished, a routine starts that
 * loads skeletons one per frame and then textures in small groups. Only a complete pass sets the
 * flag that stops later enables from starting it again.
 */
#include "game/screens/social/UiTopRankerView.h"

#include <utility>
#include <vector>

#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/SkeletonFiles.h"

namespace mageborn {

// The index counts from 0, so rank 1 is index 0. An index outside the list gives null, which the
// caller has to check.
UiTopRankerCell* UiTopRankerView::Cell(int index) const {
  if (index < 0 || index >= static_cast<int>(rankerCellList.size())) return nullptr;
  return rankerCellList[index];
}

void UiTopRankerView::DisableAllCell() {
  for (UiTopRankerCell* cell : rankerCellList) cell->gameObject().SetActive(false);
}

void UiTopRankerView::OnEnable() {
  // Stopped with the board when it closes early; what was read stays read.
  if (!prefetched_) StartRoutine(Prefetch(this));
}

engine::Routine UiTopRankerView::Prefetch(UiTopRankerView* self) {
  engine::Renderer* renderer = engine::FindRenderer(self->engine());
  // Null: without the shared interface lists (a board built for a test) there is nothing to read ahead.
  const CommonUiContainer* common = CommonUiContainer::InstanceOrNull();
  // Leaves prefetched_ false, so the next enable tries again once the renderer and lists are
  // there. The empty check also protects front() below.
  if (renderer == nullptr || common == nullptr || self->rankerCellList.empty()) co_return;
  const engine::Canvas* canvas = self->gameObject().GetComponentInParent<engine::Canvas>();
  // Runs in one go before the first wait. The canvas scale is passed so that the graphics are
  // prepared for the size they are drawn at; without a canvas the scale is 1.
  engine::PreloadGraphics(*renderer, self->gameObject(), canvas != nullptr ? canvas->scaleFactor() : 1.0f);
  const std::string& prefix = self->rankerCellList.front()->costumeGraphic->imagePrefix;
  std::vector<std::string> pictures;
  for (const std::vector<SkeletonAsset>* list : {&common->costumeList, &common->petCostumeList}) {
    for (const SkeletonAsset& asset : *list) {
      // The wait comes before the load, so each skeleton file gets a frame of its own and the
      // first one does not add to the frame that opened the board.
      co_await engine::NextFrame();
      const auto data = SkeletonFiles::Load(self->engine(), asset.path);
      if (!data) continue;
      for (const engine::Skin& skin : data->skins) {
        // The default skin is kept beside the asset's own because a skeleton falls back on it for
        // attachments the chosen skin lacks. For an asset with skin "red" in a file with default,
        // red and blue, the pictures of blue are left out.
        if (skin.name != asset.skin && skin.name != "default") continue;
        for (const auto& [slot, attachments] : skin.slots) {
          for (const auto& [name, attachment] : attachments) {
            if (!attachment.image.empty()) pictures.push_back(prefix + attachment.image);
          }
        }
      }
    }
  }
  for (const std::vector<std::string>* list :
       {&CommonResourceContainer::weaponSprites(), &CommonResourceContainer::magicBookSprites()}) {
    // Weapon and magic book names go in as they are: the prefix belongs to pictures named inside
    // skeleton files.
    pictures.insert(pictures.end(), list->begin(), list->end());
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Waits before pictures 0, 6, 12 and so on, so 14 pictures take three frames of 6, 6 and 2. A
    // picture listed twice counts twice.
    if (i % PicturesPerFrame == 0) co_await engine::NextFrame();
    renderer->LoadTexture(pictures[i]);
  }
  // Reached only when the routine ran to its end. If it was stopped earlier, the next enable walks
  // the lists again from the start.
  self->prefetched_ = true;
}

UiTopRankerView& UiTopRankerView::Build(engine::Transform& parent, engine::Vec2 size) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, "UiTopRankerView");
  UiStyle::RectOf(root).sizeDelta = size;
  // Card width plus a gap of 8: 124 + 8 = 132. Rank 2 stands 132 to the left and rank 3 132 to the
  // right, both 40 lower than rank 1, and the row is 388 wide.
  const float step = UiTopRankerCell::Width + 8;
  // x offset and drop of each rank's cell.
  const engine::Vec2 places[] = {{0, 0}, {-step, -40}, {step, -40}};
  std::vector<UiTopRankerCell*> cells;
  for (int rank = 1; rank <= 3; ++rank) {
    UiTopRankerCell& cell = UiTopRankerCell::Build(root.transform(), rank);
    UiStyle::RectOf(cell.gameObject())
        .Place({0.5f, 1}, places[rank - 1], {UiTopRankerCell::Width, UiTopRankerCell::Height});
    // Added in rank order, which is what makes index 0 the first place in Cell.
    cells.push_back(&cell);
  }
  return root.AddComponent<UiTopRankerView>(std::move(cells));
}

}  // namespace mageborn
