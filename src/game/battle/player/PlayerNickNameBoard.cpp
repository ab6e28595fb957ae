#include "game/battle/player/PlayerNickNameBoard.h"

#include "engine/render/WorldText.h"
#include "game/startup/PlayerData.h"

namespace mageborn {

void PlayerNickNameBoard::Start() {
  // Null: a field built without a signed-in player (tools, tests) shows no tag.
  const PlayerData* player = PlayerData::InstanceOrNull();
  nameText->text = player != nullptr ? player->NickName : "";
  // The nickname is the player's own text: shown as typed, never read as markup.
  nameText->style.richText = false;
}

}  // namespace mageborn
