#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// One of the three leaders on a board: the costume the player wears, the pet beside them,
// the weapon and magic book they carry, their nickname and score.
class UiTopRankerCell : public engine::Component {
 public:
  static constexpr float Width = 124;
  static constexpr float Height = 300;

  struct Parts {
    engine::Image& costumeGraphic;
    engine::Image& petGraphic;
    engine::Image& weapon;
    engine::Image& magicBook;
    engine::Text& nickName;
    engine::Text& rankText;  // the score
  };

  explicit UiTopRankerCell(const Parts& parts);

  const engine::Ref<engine::Image> costumeGraphic;
  const engine::Ref<engine::Image> petGraphic;
  const engine::Ref<engine::Image> weapon;
  const engine::Ref<engine::Image> magicBook;
  const engine::Ref<engine::Text> nickName;
  const engine::Ref<engine::Text> rankText;

  // Ids come from other players' profiles: any id without a picture hides that part.
  void Initialize(const std::string& nickname, const std::string& scoreText, int costumeId, int petId, int weaponId,
                  int magicBookId);

  static UiTopRankerCell& Build(engine::Transform& parent, int rank);
};

}  // namespace mageborn
