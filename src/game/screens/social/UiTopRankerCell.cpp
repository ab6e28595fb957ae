/*
 * Fills and lays out one leader's card on a board. Build makes the frame, labels, two skeleton
 * figures and two icons, hands them to the cell component and leaves the card hidden. Initialize
 * can then be called again for each new leader: it writes the texts, resolves the ids to skeletons
 * and sprites, and switches single parts on or off. It does not switch on the card itself, so the
 * caller has to activate the cell's object to make it visible.
 */
#include "game/screens/social/UiTopRankerCell.h"

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/player/WeaponEquipView.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/SkeletonFiles.h"

namespace mageborn {

namespace {

using engine::UiStyle;

// A part of the cell that draws but never takes a press.
template <class T>
T& Part(engine::Transform& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
  // The node must exist before the component: the rect is placed first, then the drawing component
  // is added to the same object. Turning raycastTarget off lets a press pass through to what lies
  // behind.
  engine::GameObject& o = UiStyle::Node(parent, name);
  UiStyle::RectOf(o).Place(anchor, at, size);
  auto& part = o.AddComponent<T>();
  part.raycastTarget = false;
  return part;
}

engine::Image& Picture(engine::Transform& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                       engine::Vec2 size) {
  auto& image = Part<engine::Image>(parent, name, anchor, at, size);
  // Icons of other proportions are fitted into the given size without being stretched.
  image.preserveAspect = true;
  return image;
}

// A skeleton standing in its rect on the rect's floor.
engine::SkeletonImage& Figure(engine::Transform& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                              engine::Vec2 size) {
  auto& figure = Part<engine::SkeletonImage>(parent, name, anchor, at, size);
  figure.fitToRect = true;
  figure.fitMargin = 2;
  return figure;
}

// Without a sprite the object is switched off and the old sprite name stays in the image unseen.
// The next call that has one overwrites it and switches the object on again.
void Show(engine::Image* image, const std::optional<std::string>& sprite) {
  if (image == nullptr) return;
  image->gameObject().SetActive(sprite.has_value());
  if (sprite) image->sprite = *sprite;
}

// The list entry at an index, nothing for an index the list does not have.
const SkeletonAsset* Entry(const std::vector<SkeletonAsset>& list, int idx) {
  // The sign is tested before the cast, since a negative index turned into size_t would become a
  // huge number. With 4 entries, indices 0 to 3 give an entry, while -1 and 4 give null.
  if (idx < 0 || idx >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(idx)];
}

}  // namespace

// Each part is filled only if its reference is set. A missing picture hides its own part and
// leaves the rest of the card as it is.
void UiTopRankerCell::Initialize(const std::string& nickname, const std::string& scoreText, int costumeId, int petId,
                                 int weaponId, int magicBookId) {
  if (nickName) nickName->text = nickname;
  if (rankText) rankText->text = scoreText;
  // Looked up once and used twice: for the weapon in the character's hand and for the icon below,
  // so the two agree. A negative id means no weapon and skips the lookup.
  const std::optional<std::string> weaponSprite =
      weaponId < 0 ? std::nullopt : CommonResourceContainer::GetWeaponSprite(weaponId);
  // Null: without the shared interface lists (a board built for a test) no character or pet stands.
  const CommonUiContainer* common = CommonUiContainer::InstanceOrNull();
  if (costumeGraphic) {
    const SkeletonAsset* costume = common != nullptr ? Entry(common->costumeList, costumeId) : nullptr;
    // An unknown costume still shows a character: the first one.
    if (costume == nullptr && common != nullptr) costume = Entry(common->costumeList, 0);
    // With costumeId 99 and 10 costumes, Entry gives null and the fallback above picks entry 0.
    // Only an empty or absent list leaves the costume null here, which clears the skeleton.
    costumeGraphic->SetSkeleton(costume != nullptr ? SkeletonFiles::Load(engine(), costume->path) : nullptr,
                                costume != nullptr ? costume->skin : "");
    costumeGraphic->SetAnimation(CharacterAnimation);
    std::vector<engine::SkeletonImage::BonePicture> held;
    // The picture is tied to the bone by name and drawn at the scale the battle view uses for
    // weapons. With no weapon the list stays empty and is still passed on, so a weapon set for an
    // earlier leader is not kept.
    if (weaponSprite) held.push_back({WeaponBone, {*weaponSprite, {}, WeaponEquipView::PixelsPerUnit}});
    costumeGraphic->SetBonePictures(std::move(held));
    // Tests the skeleton and not the costume entry, so a costume whose file did not load is hidden
    // as well.
    costumeGraphic->gameObject().SetActive(costumeGraphic->skeleton() != nullptr);
  }
  if (petGraphic) {
    // Unlike the costume there is no fallback to the first entry: a leader with an unknown pet id
    // is shown without a pet.
    const SkeletonAsset* pet = common != nullptr ? Entry(common->petCostumeList, petId) : nullptr;
    petGraphic->SetSkeleton(pet != nullptr ? SkeletonFiles::Load(engine(), pet->path) : nullptr,
                            pet != nullptr ? pet->skin : "");
    petGraphic->SetAnimation(PetAnimation);
    petGraphic->gameObject().SetActive(petGraphic->skeleton() != nullptr);
  }
  Show(weapon.get(), weaponSprite);
  Show(magicBook.get(), magicBookId < 0 ? std::nullopt : CommonResourceContainer::GetMagicBookSprite(magicBookId));
}

// Keeps the addresses of the parts, not the Parts struct, which may be a temporary as it is in
// Build. The components themselves live on the cell's child objects.
UiTopRankerCell::UiTopRankerCell(const Parts& parts)
    : costumeGraphic(&parts.costumeGraphic),
      petGraphic(&parts.petGraphic),
      weapon(&parts.weapon),
      magicBook(&parts.magicBook),
      nickName(&parts.nickName),
      rankText(&parts.rankText) {}

// The rank only decides the node name, the place label and the frame colour, gold for the first
// and dark gold for the others. The size of the card is set by the caller; the offsets below count
// on Width and Height.
UiTopRankerCell& UiTopRankerCell::Build(engine::Transform& parent, int rank) {
  engine::GameObject& root = UiStyle::Node(parent, "TopRanker_" + std::to_string(rank));
  UiStyle::InsetFrame(root, rank == 1 ? UiStyle::kGold : UiStyle::kGoldDark);
  engine::Text& place =
      UiStyle::Label(root.transform(), "Place", std::to_string(rank) + "위", 24, engine::TextAlignH::Center, true);
  place.color = UiStyle::kGold;
  UiStyle::RectOf(place.gameObject()).Place({0.5f, 1}, {0, -4}, {Width - 8, 32});
  // The character stands left of the middle with the pet at its feet on the right, both on
  // the same floor line.
  engine::SkeletonImage& costume = Figure(root.transform(), "Costume", {0, 1}, {2, -38}, {76, 150});
  // The shared floor comes from the numbers: the costume starts 38 below the top and is 150 high,
  // the pet starts at 132 and is 56 high, and both end at 188. Change one offset or height and the
  // other has to follow. Across, the costume ends at 78 and the pet begins at 80 of the 124 width.
  engine::SkeletonImage& pet = Figure(root.transform(), "Pet", {1, 1}, {-2, -132}, {42, 56});
  // What they carry, in a row under the character.
  engine::Image& magicBook = Picture(root.transform(), "MagicBook", {0.5f, 1}, {-20, -194}, {32, 32});
  // The two icons are 32 wide with centres 40 apart, which leaves a gap of 8. They start at 194,
  // just under the floor line at 188, and end at 226, above the nickname, whose top is at 232 in a
  // card 300 high.
  engine::Image& weapon = Picture(root.transform(), "Weapon", {0.5f, 1}, {20, -194}, {32, 32});
  engine::Text& nick = UiStyle::Label(root.transform(), "NickName", "", 20, engine::TextAlignH::Center, true);
  UiStyle::RectOf(nick.gameObject()).Place({0.5f, 0}, {0, 38}, {Width - 8, 30});
  engine::Text& score = UiStyle::Label(root.transform(), "Score", "", 18, engine::TextAlignH::Center);
  score.color = UiStyle::kGold;
  UiStyle::RectOf(score.gameObject()).Place({0.5f, 0}, {0, 6}, {Width - 8, 30});
  auto& cell = root.AddComponent<UiTopRankerCell>(Parts{costume, pet, weapon, magicBook, nick, score});
  // Hidden until there is a leader to show, so an unfilled card with empty texts is not seen.
  root.SetActive(false);
  return cell;
}

}  // namespace mageborn
