/*
 * Draws one ranking row and passes a top-three entry on to the leader cells. Build makes the card,
 * the glow, three hidden medals and the labels; ShowRank then picks from the rank which of them
 * show. Initialize calls ShowRank, sets the name and score and, for ranks 1 to 3, fills the
 * matching cell of UiTopRankerView. Rows are reused for other ranks, so ShowRank sets each part
 * both ways and relies on nothing from the last call.
 */
#include "game/screens/social/UiRankView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/screens/social/UiTopRankerView.h"

namespace mageborn {

namespace {

using engine::UiStyle;

// Gold, silver and bronze.
constexpr engine::Color kMedal[] = {{0.98f, 0.78f, 0.22f, 1}, {0.80f, 0.83f, 0.88f, 1}, {0.80f, 0.52f, 0.30f, 1}};
constexpr engine::Color kGlow{0.96f, 0.78f, 0.38f, 0.16f};

// `top` blended over `under`, as one colour: drawn alone it shows what the two drawn in turn do.
constexpr engine::Color Over(engine::Color top, engine::Color under) {
  // The lower colour counts only as far as the upper one lets it through: 0.16 over 0.5 gives 0.16
  // + 0.5 * 0.84 = 0.58.
  const float a = top.a + under.a * (1 - top.a);
  // Two fully transparent colours would make the mix below divide by zero.
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

}  // namespace

void UiRankView::ShowRank(const std::string& rankText, int rank) {
  if (text1) text1->text = rankText;
  const bool shine = rank >= 1 && rank <= 10;
  if (uiShiny) uiShiny->SetActive(shine);
  // The card and its glow in one picture, where the card has no frame of its own to keep under
  // the glow (the player's own row has one).
  const bool merge = shine && back && back->frameWidth <= 0;
  // When merged, the glow already contains the card's colour, so drawing the card too would blend
  // it twice.
  if (back) back->SetEnabled(!merge);
  if (auto* glow = uiShiny ? uiShiny->GetComponent<engine::Image>() : nullptr) {
    // The blend starts from the card's own colour, which is never changed here, so repeated calls
    // do not build up. The fill is set before the frame, whose alpha is derived from it: 0.16 /
    // 0.16 = 1 unmerged, 0.16 / 1 = 0.16 over an opaque card.
    glow->color = merge ? Over(kGlow, back->color) : kGlow;
    // A frame is drawn at the fill's alpha: the glow's edge stays as faint as the glow.
    glow->frameColor = UiStyle::kGold.WithAlpha(kGlow.a / glow->color.a);
  }
  const bool medal = rank >= 1 && rank <= 3;
  if (text1) text1->gameObject().SetActive(!medal);
  // Rank 2 switches on index 1 and switches the others off; rank 0 or 4 leaves all three off.
  for (int i = 0; i < 3; ++i) {
    if (rankList[i]) rankList[i]->SetActive(rank == i + 1);
  }
}

void UiRankView::Initialize(const std::string& rankText, const std::string& nickname, const std::string& scoreText,
                            int rank, int costumeId, int petId, int weaponId, int magicBookId) {
  ShowRank(rankText, rank);
  if (text2) text2->text = nickname;
  if (text3) text3->text = scoreText;
  const bool medal = rank >= 1 && rank <= 3;
  if (medal && UiTopRankerView::IsInstance()) {
    // Cells count from 0, so rank 1 goes to cell 0. Other ranks touch no cell; emptying the cells
    // is left to the board's Reload.
    if (UiTopRankerCell* cell = UiTopRankerView::Instance().Cell(rank - 1)) {
      cell->gameObject().SetActive(true);
      cell->Initialize(nickname, scoreText, costumeId, petId, weaponId, magicBookId);
    }
  }
}

UiRankView::UiRankView(const Parts& parts)
    : back(&parts.back),
      text1(&parts.text1),
      text2(&parts.text2),
      text3(&parts.text3),
      uiShiny(&parts.uiShiny),
      rankList(parts.rankList) {}

UiRankView& UiRankView::Build(engine::Transform& parent, const std::string& name) {
  engine::GameObject& root = UiStyle::Node(parent, name);
  UiStyle::RectOf(root).Place({0, 1}, {0, 0}, {Width, Height});
  auto& back = root.AddComponent<engine::Image>();
  back.color = UiStyle::kInset;
  back.cornerRadius = 10;
  back.raycastTarget = false;
  root.AddComponent<engine::LayoutElement>().preferredHeight = Height;
  engine::GameObject& shiny = UiStyle::Node(root.transform(), "Shiny");
  UiStyle::RectOf(shiny).Stretch();
  auto& glow = shiny.AddComponent<engine::Image>();
  glow.color = kGlow;
  glow.frameColor = UiStyle::kGold;
  glow.frameWidth = 2;
  glow.cornerRadius = 10;
  glow.raycastTarget = false;

  std::array<engine::Ref<engine::GameObject>, 3> medals;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& medal = UiStyle::Node(root.transform(), "Medal_" + std::to_string(i + 1));
    UiStyle::RectOf(medal).Place({0, 0.5f}, {22, 0}, {48, 48});
    auto& disc = medal.AddComponent<engine::Image>();
    disc.color = kMedal[i];
    // Half of the 48 side, which rounds the square into a disc.
    disc.cornerRadius = 24;
    disc.frameColor = UiStyle::kGoldDark;
    disc.frameWidth = 3;
    disc.raycastTarget = false;
    engine::Text& number =
        UiStyle::Label(medal.transform(), "Number", std::to_string(i + 1), 26, engine::TextAlignH::Center, true);
    number.color = UiStyle::kInk;
    UiStyle::RectOf(number.gameObject()).Stretch();
    medal.SetActive(false);
    medals[static_cast<size_t>(i)] = &medal;
  }
  engine::Text& rank = UiStyle::Label(root.transform(), "Rank", "", 26, engine::TextAlignH::Center, true);
  UiStyle::RectOf(rank.gameObject()).Place({0, 0.5f}, {8, 0}, {80, Height});
  engine::Text& nick = UiStyle::Label(root.transform(), "NickName", "", 24, engine::TextAlignH::Left);
  UiStyle::RectOf(nick.gameObject()).Place({0, 0.5f}, {104, 0}, {360, Height});
  // In a row 740 wide the score spans 470 to 720 and the nickname ends at 464, so the two boxes do
  // not overlap.
  engine::Text& score = UiStyle::Label(root.transform(), "Score", "", 24, engine::TextAlignH::Right, true);
  score.color = UiStyle::kGold;
  UiStyle::RectOf(score.gameObject()).Place({1, 0.5f}, {-20, 0}, {250, Height});
  return root.AddComponent<UiRankView>(Parts{back, rank, nick, score, shiny, medals});
}

}  // namespace mageborn
