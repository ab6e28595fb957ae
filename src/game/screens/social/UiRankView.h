#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// One row of a ranking board: the rank as a number or a medal for the first three, the
// nickname and the score, with a shine behind the top ten.
class UiRankView : public engine::Component {
 public:
  static constexpr float Width = 740;
  static constexpr float Height = 64;

  struct Parts {
    engine::Image& back;
    engine::Text& text1;  // the rank, or a medal in its place for the top three
    engine::Text& text2;  // the nickname
    engine::Text& text3;  // the score
    engine::GameObject& uiShiny;
    std::array<engine::Ref<engine::GameObject>, 3> rankList;  // the medals
  };

  explicit UiRankView(const Parts& parts);

  const engine::Ref<engine::Image> back;
  const engine::Ref<engine::Text> text1;
  const engine::Ref<engine::Text> text2;
  const engine::Ref<engine::Text> text3;
  const engine::Ref<engine::GameObject> uiShiny;
  const std::array<engine::Ref<engine::GameObject>, 3> rankList;

  // The rank's look alone: its number, or its medal, and the shine.
  void ShowRank(const std::string& rankText, int rank);
  // A top-three rank also fills its leader cell.
  void Initialize(const std::string& rankText, const std::string& nickname, const std::string& scoreText, int rank,
                  int costumeId, int petId, int weaponId, int magicBookId);

  static UiRankView& Build(engine::Transform& parent, const std::string& name);
};

}  // namespace mageborn
