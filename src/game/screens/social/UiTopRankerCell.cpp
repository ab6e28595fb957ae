#include "game/screens/social/UiTopRankerCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/CommonUiContainer.h"

namespace mageborn {

namespace {

using engine::UiStyle;

engine::Image& Picture(engine::Transform& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                       engine::Vec2 size) {
  engine::GameObject& o = UiStyle::Node(parent, name);
  UiStyle::RectOf(o).Place(anchor, at, size);
  auto& image = o.AddComponent<engine::Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

void Show(engine::Image* image, const std::optional<std::string>& sprite) {
  if (image == nullptr) return;
  image->gameObject().SetActive(sprite.has_value());
  if (sprite) image->sprite = *sprite;
}

std::optional<std::string> PetIcon(int id) {
  if (id < 0 || !CommonUiContainer::IsInstance() ||
      id >= static_cast<int>(CommonUiContainer::Instance().petCostumeList.size())) {
    return std::nullopt;
  }
  return "images/icon/pet/pet_" + std::to_string(id);
}

}  // namespace

void UiTopRankerCell::Initialize(const std::string& nickname, const std::string& scoreText, int costumeId, int petId,
                                 int weaponId, int magicBookId) {
  if (nickName) nickName->text = nickname;
  if (rankText) rankText->text = scoreText;
  std::optional<std::string> costume;
  if (CommonUiContainer::IsInstance()) costume = CommonUiContainer::Instance().GetCostumeThumbnail(costumeId);
  // An unknown costume still shows a character: the first one.
  if (!costume && CommonUiContainer::IsInstance()) costume = CommonUiContainer::Instance().GetCostumeThumbnail(0);
  Show(costumeGraphic.get(), costume);
  Show(petGraphic.get(), PetIcon(petId));
  Show(weapon.get(), weaponId < 0 ? std::nullopt : CommonResourceContainer::GetWeaponSprite(weaponId));
  Show(magicBook.get(), magicBookId < 0 ? std::nullopt : CommonResourceContainer::GetMagicBookSprite(magicBookId));
}

UiTopRankerCell::UiTopRankerCell(const Parts& parts)
    : costumeGraphic(&parts.costumeGraphic),
      petGraphic(&parts.petGraphic),
      weapon(&parts.weapon),
      magicBook(&parts.magicBook),
      nickName(&parts.nickName),
      rankText(&parts.rankText) {}

UiTopRankerCell& UiTopRankerCell::Build(engine::Transform& parent, int rank) {
  engine::GameObject& root = UiStyle::Node(parent, "TopRanker_" + std::to_string(rank));
  UiStyle::InsetFrame(root, rank == 1 ? UiStyle::kGold : UiStyle::kGoldDark);
  engine::Text& place =
      UiStyle::Label(root.transform(), "Place", std::to_string(rank) + "위", 24, engine::TextAlignH::Center, true);
  place.color = UiStyle::kGold;
  UiStyle::RectOf(place.gameObject()).Place({0.5f, 1}, {0, -4}, {Width - 8, 32});
  engine::Image& costume = Picture(root.transform(), "Costume", {0.5f, 1}, {0, -40}, {100, 120});
  // What they carry, in a row under the character.
  engine::Image& pet = Picture(root.transform(), "Pet", {0, 1}, {4, -168}, {36, 36});
  engine::Image& magicBook = Picture(root.transform(), "MagicBook", {0.5f, 1}, {0, -168}, {36, 36});
  engine::Image& weapon = Picture(root.transform(), "Weapon", {1, 1}, {-4, -168}, {36, 36});
  engine::Text& nick = UiStyle::Label(root.transform(), "NickName", "", 20, engine::TextAlignH::Center, true);
  UiStyle::RectOf(nick.gameObject()).Place({0.5f, 0}, {0, 38}, {Width - 8, 30});
  engine::Text& score = UiStyle::Label(root.transform(), "Score", "", 18, engine::TextAlignH::Center);
  score.color = UiStyle::kGold;
  UiStyle::RectOf(score.gameObject()).Place({0.5f, 0}, {0, 6}, {Width - 8, 30});
  auto& cell = root.AddComponent<UiTopRankerCell>(Parts{costume, pet, weapon, magicBook, nick, score});
  root.SetActive(false);
  return cell;
}

}  // namespace mageborn
