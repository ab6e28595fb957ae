#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class SkeletonImage;
class Text;
class Transform;
}  // namespace engine

// One of the three leaders on a board, drawn as they play: the character in the costume they
// wear with the weapon in its hand, their pet beside them, the magic book and weapon they
// carry, their nickname and score.
class UiTopRankerCell : public engine::Component {
 public:
  static constexpr float Width = 124;
  static constexpr float Height = 300;
  static constexpr const char* CharacterAnimation = "Idle";
  static constexpr const char* PetAnimation = "Walk";
  static constexpr const char* WeaponBone = "Weapon1";

  struct Parts {
    engine::SkeletonImage& costumeGraphic;
    engine::SkeletonImage& petGraphic;
    engine::Image& weapon;
    engine::Image& magicBook;
    engine::Text& nickName;
    engine::Text& rankText;  // the score
  };

  explicit UiTopRankerCell(const Parts& parts);

  const engine::Ref<engine::SkeletonImage> costumeGraphic;
  const engine::Ref<engine::SkeletonImage> petGraphic;
  const engine::Ref<engine::Image> weapon;
  const engine::Ref<engine::Image> magicBook;
  const engine::Ref<engine::Text> nickName;
  const engine::Ref<engine::Text> rankText;

  // Ids come from other players' profiles: an unknown costume shows the first one, and any
  // other id without a picture hides that part.
  void Initialize(const std::string& nickname, const std::string& scoreText, int costumeId, int petId, int weaponId,
                  int magicBookId);

  static UiTopRankerCell& Build(engine::Transform& parent, int rank);
};

}  // namespace mageborn
