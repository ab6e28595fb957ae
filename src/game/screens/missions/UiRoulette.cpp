/*
 * Runs a prize wheel paid with bonus coins. Start shuffles the prize rows and fills the slots from
 * them, so a row's index is also its slot. SpinSlot draws the row and the amount, books the coin
 * and the prize at once, and then starts Spin, which merely plays out the settled result over
 * several frames. Spin finishes by starting another round in auto mode or by switching that mode
 * off. The flag spinning_ covers the time from the payment to the end of the closing delay and
 * keeps rounds from overlapping.
 */
#include "game/screens/missions/UiRoulette.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/framework/SoundManager.h"
#include "game/framework/Utils.h"
#include "game/screens/shell/UiTutorialManager.h"

namespace mageborn {

namespace {

void Alarm(const std::string& text) { PopupManager::Instance().ShowAlarmMessage(text); }

// The stored amount is a float and its fraction is cut off, so 0.9 counts as no coin. Without
// player data there are none.
int Coins() {
  if (!DatabaseManager::IsInstance()) return 0;
  return static_cast<int>(DatabaseManager::Instance().goodsTable.Value(GoodsTable::BonusSpinKey));
}

}  // namespace

// Rounds a rotation to the nearest slot and wraps it round. With eight slots, 350 degrees gives
// 7.8, rounded to 8, which wraps to 0; -45 gives -1, which C++ leaves negative under %, and adding
// the count makes it 7.
int UiRoulette::SlotAt(float rotation) {
  const int slot = static_cast<int>(std::lround(rotation / 45.0f)) % SlotCount;
  return slot < 0 ? slot + SlotCount : slot;
}

void UiRoulette::Start() {
  if (!TableManager::IsInstance()) return;
  tableDataShuffled = TableManager::Instance().BonusRoulette().dataArray;
  // A stream of its own from the run's seed: taking the order from the shared source would
  // move every draw after it (the balance run's figures among them).
  engine::Random order(engine().seed() ^ 0x776865656c6f7264ULL);
  // The order must not change after this point: the icons below, the drawn index and the final
  // angle all take row i to be slot i.
  Utils::Shuffle(tableDataShuffled, [&order](float min, float max) { return order.Range(min, max); });
  // Null: without the shared looks (boards built for a test) the plain colours stay and no icon shows.
  CommonUiContainer* ui = CommonUiContainer::InstanceOrNull();
  for (size_t i = 0; i < itemIcons.size(); ++i) {
    const bool used = i < tableDataShuffled.size();
    // Slots beyond the number of rows hide their icon.
    itemIcons[i]->gameObject().SetActive(used);
    if (!used) continue;
    const BonusRouletteData& row = tableDataShuffled[i];
    if (ui != nullptr) {
      if (auto icon = ui->GetItemIcon(static_cast<Item_Type>(row.itemtype))) itemIcons[i]->sprite = *icon;
    }
    if (i < itemAmounts.size()) {
      const int low = static_cast<int>(row.min);
      // The label shows the highest amount that can really be drawn, as the upper end is left out
      // of the draw. A minimum of 1 and a maximum of 5 read 1~4; 3 and 4, or 3 and 3, read just 3.
      const int high = std::max(low, static_cast<int>(row.max) - 1);
      itemAmounts[i]->text = low == high ? Utils::ConvertBigFloat(static_cast<float>(low))
                                         : Utils::ConvertBigFloat(static_cast<float>(low)) + "~" +
                                               Utils::ConvertBigFloat(static_cast<float>(high));
    }
  }
  if (toggle != nullptr) Own(toggle->onValueChanged.Subscribe([this](bool on) { WhenToggleChanged(on); }));
  if (DatabaseManager::IsInstance()) {
    if (auto* coins = DatabaseManager::Instance().goodsTable.GetTableData(GoodsTable::BonusSpinKey)) {
      // The text follows the stored coins, so a spin's cost and coins gained elsewhere both reach
      // it without a call from here.
      Own(coins->Subscribe([this](float value) {
        if (coinText != nullptr)
          coinText->text = std::string(CommonString::BonusSpinCoin) + " " + std::to_string(static_cast<int>(value));
      }));
    }
  }
}

void UiRoulette::OnEnable() {
  transform().SetAsLastSibling();
  // A spin the closing cut short was paid already; the wheel starts over from the top.
  if (!spinning_) {
    // Left alone during a spin, because the running routine still turns the wheel and needs its
    // handle kept for OnDestroy.
    spinRoutine = {};
    if (rotateObject != nullptr) rotateObject->transform().SetLocalRotation(0);
    ShowRotation();
  }
}

void UiRoulette::OnDestroy() {
  // Null: the host may be gone first while the game shuts down.
  if (RoutineExecuter* host = RoutineExecuter::InstanceOrNull(); host != nullptr && spinRoutine) {
    // The routine runs on the shared host and holds a plain pointer to this wheel, so it has to be
    // stopped before the wheel is gone.
    host->StopRoutine(spinRoutine);
  }
  spinRoutine = {};
}

// Switching on during a spin just sets the flag, which Spin reads when it ends. Switching off lets
// the current round finish and prevents the next.
void UiRoulette::WhenToggleChanged(bool isOn) {
  isAuto = isOn;
  if (isOn && !spinning_) SpinSlot();
}

void UiRoulette::ToggleOff() {
  // Set without notifying, so WhenToggleChanged does not run and isAuto has to be cleared by hand.
  if (toggle != nullptr) toggle->SetIsOnWithoutNotify(false);
  isAuto = false;
}

// The weights are listed in shuffled order, so the index drawn is a slot number as it stands.
// Unlike the order of the slots, this draw uses the shared random source.
int UiRoulette::GetRandomIdx() {
  std::vector<float> weights;
  for (const auto& row : tableDataShuffled) weights.push_back(row.prob);
  return Utils::GetRandomIdx(weights, [this](float min, float max) { return engine().random().Range(min, max); });
}

int UiRoulette::GetRewardType(int i) const { return tableDataShuffled.at(static_cast<size_t>(i)).itemtype; }

// With a minimum of 1 and a maximum of 5 the result is 1, 2, 3 or 4, in line with the range shown
// on the slot.
int UiRoulette::GetRewardAmount(int i) {
  const BonusRouletteData& row = tableDataShuffled.at(static_cast<size_t>(i));
  const int low = static_cast<int>(row.min);
  const int high = static_cast<int>(row.max);
  // The upper end is left out; equal ends give the lower.
  return high <= low ? low : engine().random().Range(low, high);
}

// Takes one coin and adds the prize to the local data, then sends both changes in one transaction.
// False means the kind is neither goods nor memory; the coin is spent in that case too. The caller
// must have checked for player data and a coin beforehand.
bool UiRoulette::RewardItem(int rewardType, int rewardAmount) {
  DatabaseManager& db = DatabaseManager::Instance();
  GoodsTable& goods = db.goodsTable;
  goods.AddLocalData(GoodsTable::BonusSpinKey, -1);
  std::vector<std::string> columns{GoodsTable::BonusSpinKey};
  std::vector<DatabaseManager::TransactionOp> ops;
  const auto type = static_cast<Item_Type>(rewardType);
  bool paid = true;
  if (Utils::IsGoodsItem(type)) {
    goods.AddLocalData(GoodsTable::GetGoodsKey(type), static_cast<float>(rewardAmount));
    columns.push_back(GoodsTable::GetGoodsKey(type));
  } else if (type == Item_Type::Memory) {
    db.AddLocalValue(type, rewardAmount);
    ops.push_back(db.statusTable.Operation(std::vector<std::string>{StatusTable::Memory}));
  } else {
    paid = false;
  }
  // Built last, when the column list names the prize's goods as well as the coin, and put ahead of
  // the memory operation.
  ops.insert(ops.begin(), goods.Operation(columns));
  db.SendTransaction(std::move(ops), true, {}, {});
  return paid;
}

// The later steps lean on these checks: RewardItem fetches the player data unasked, and reading a
// row from an empty table would throw.
void UiRoulette::SpinSlot() {
  // One spin at a time: a press during a spin is not a second spin.
  if (spinning_ || !DatabaseManager::IsInstance() || tableDataShuffled.empty()) return;
  if (Coins() <= 0) {
    Alarm(std::string(CommonString::BonusSpinCoin) + "이 부족합니다");
    // Running out of coins is also how a series of automatic spins comes to its end.
    ToggleOff();
    return;
  }
  RoutineExecuter& host = RoutineExecuter::Instance();
  // The coin and the prize are settled before the wheel moves.
  const int slot = GetRandomIdx();
  const int type = GetRewardType(slot);
  const int amount = GetRewardAmount(slot);
  const bool paid = RewardItem(type, amount);
  UiTutorialManager::SetClear(TutorialStep::_9_GetBonusReward);
  // Spin clears this after its closing delay; until then neither the button nor the toggle can
  // start a round.
  spinning_ = true;
  spinRoutine = host.StartRoutine(Spin(this, slot, static_cast<Item_Type>(type), amount, paid));
}

void UiRoulette::ShowRotation() {
  if (rotateObject == nullptr || pointer == nullptr) return;
  const int slot = SlotAt(rotateObject->transform().localRotation());
  if (static_cast<size_t>(slot) < itemIcons.size()) {
    // An icon sits inside its slot's frame, and the frame is what has a place on the wheel. Frames
    // and pointer share the disc as parent and the same anchor, so the position can be copied
    // unchanged.
    auto* frame = itemIcons[static_cast<size_t>(slot)]->transform().parent();
    if (frame != nullptr)
      engine::UiStyle::RectOf(pointer->gameObject()).anchoredPosition =
          engine::UiStyle::RectOf(frame->gameObject()).anchoredPosition;
  }
}

// Its parameters are copied into the coroutine, so the settled result stays fixed while the wheel
// turns. Nothing is drawn or paid here.
engine::Routine UiRoulette::Spin(UiRoulette* self, int slot, Item_Type type, int amount, bool paid) {
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sounds = SoundManager::InstanceOrNull()) sounds->PlaySound(RoulletSpin);
  float spun = 0;
  while (spun < SpinSeconds) {
    co_await engine::NextFrame();
    spun += self->engine().time().deltaTime();
    if (self->rotateObject != nullptr) {
      engine::Transform& wheel = self->rotateObject->transform();
      // Time decides how long the wheel turns, while spinSpeed is added once per frame. The
      // remainder keeps the angle below a full turn: 350 + 20 becomes 10.
      wheel.SetLocalRotation(std::fmod(wheel.localRotation() + self->spinSpeed, 360.0f));
    }
    self->ShowRotation();
  }
  // Wherever the turning ended, the wheel is set to the prize's own angle. Slot 3 gives 135
  // degrees, which SlotAt turns back into 3, so the pointer rests on the prize that was paid.
  if (self->rotateObject != nullptr) self->rotateObject->transform().SetLocalRotation(45.0f * static_cast<float>(slot));
  self->ShowRotation();
  // A prize the game could not pay is not announced as won.
  if (paid) Alarm(CommonString::GetItemName(type) + " " + std::to_string(amount) + "획득!!");
  co_await engine::Wait(self->stopDelay);
  // Both are cleared before the next round: SpinSlot returns at once while spinning_ is set, and
  // it stores a new handle that clearing afterwards would lose.
  self->spinRoutine = {};
  self->spinning_ = false;
  // Automatic spins do not go on behind a closed screen; the toggle is switched off instead and no
  // further coin is spent.
  if (self->isAuto && self->gameObject().activeInHierarchy()) {
    self->SpinSlot();
  } else {
    self->ToggleOff();
  }
}

UiRoulette::UiRoulette(const Frame& frame, Parts parts)
    : UiGrowthScreen(frame),
      rotateObject(&parts.rotateObject),
      itemIcons(std::move(parts.itemIcons)),
      itemAmounts(std::move(parts.itemAmounts)),
      toggle(&parts.toggle),
      pointer(&parts.pointer),
      coinText(&parts.coinText) {}

UiRoulette& UiRoulette::Build(engine::Transform& parent) {
  using engine::UiStyle;
  const Frame frame = BuildEmptyFrame(parent, "UiRoulette", Title, {760, 660});
  engine::Transform& panel = frame.panel.transform();
  engine::GameObject& disc = UiStyle::Node(panel, "Wheel");
  UiStyle::RectOf(disc).Place({0.5f, 1}, {0, -96}, {440, 440});
  auto& face = disc.AddComponent<engine::Image>();
  face.color = engine::Color::Rgba8(34, 26, 58);
  // Half of the width of 440, which makes the square a circle. The pointer with 54 of 108 and the
  // slots with 48 of 96 are rounded in the same way.
  face.cornerRadius = 220;
  face.raycastTarget = false;

  engine::GameObject& light = UiStyle::Node(disc.transform(), "Pointer");
  UiStyle::RectOf(light).Place({0.5f, 0.5f}, {0, 0}, {108, 108});
  auto& lit = light.AddComponent<engine::Image>();
  lit.color = UiStyle::kGold;
  lit.cornerRadius = 54;
  lit.raycastTarget = false;
  std::vector<engine::Image*> icons;
  std::vector<engine::Text*> amounts;
  // Slot i sits i x 45 degrees round from the top, clockwise.
  for (int i = 0; i < SlotCount; ++i) {
    // Sine serves for x and cosine for y, which puts slot 0 at the top: slot 0 lies at (0, 160),
    // slot 1 at about (113, 113) and slot 2 at (160, 0).
    const float a = 3.14159265f / 180.0f * 45.0f * static_cast<float>(i);
    engine::GameObject& slot = UiStyle::Node(disc.transform(), "Slot" + std::to_string(i));
    UiStyle::RectOf(slot).Place({0.5f, 0.5f}, {160 * std::sin(a), 160 * std::cos(a)}, {96, 96});
    auto& back = slot.AddComponent<engine::Image>();
    back.color = engine::Color::Rgba8(16, 12, 30);
    back.cornerRadius = 48;
    back.raycastTarget = false;
    engine::GameObject& iconObject = UiStyle::Node(slot.transform(), "Icon");
    UiStyle::RectOf(iconObject).Place({0.5f, 0.5f}, {0, 8}, {58, 58});
    auto& icon = iconObject.AddComponent<engine::Image>();
    icon.raycastTarget = false;
    icon.fallbackColor = engine::Color::Rgba8(120, 110, 150);
    icons.push_back(&icon);
    engine::Text& amount = UiStyle::Label(slot.transform(), "Amount", "", 15, engine::TextAlignH::Center, true);
    UiStyle::RectOf(amount.gameObject()).Place({0.5f, 0}, {0, 4}, {92, 22});
    amount.outline = 2;
    amount.bestFit = true;
    amount.bestFitMin = 10;
    amounts.push_back(&amount);
  }
  // Keeps the light behind the slot frames. It is 108 wide and a frame 96, so a rim of 6 shows
  // round the chosen slot.
  light.transform().SetAsFirstSibling();

  engine::Text& coins = UiStyle::Label(panel, "Coins", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(coins.gameObject()).Place({0, 0}, {30, 40}, {240, 60});
  engine::Button& spin = UiStyle::TextButton(panel, "SpinButton", "돌리기", {200, 76}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(spin.gameObject()).Place({0.5f, 0}, {0, 32}, {200, 76});
  engine::Toggle& autoToggle = UiStyle::CheckBox(panel, "AutoToggle", "자동", {150, 60});
  UiStyle::RectOf(autoToggle.gameObject()).Place({1, 0}, {-30, 40}, {150, 60});
  auto& wheel = AddScreen<UiRoulette>(frame, Parts{disc, std::move(icons), std::move(amounts), autoToggle, lit, coins});
  wheel.Own(spin.onClick.Subscribe([&wheel] { wheel.SpinSlot(); }));
  ButtonSoundPlayer::AttachAll(wheel.transform());
  return wheel;
}

}  // namespace mageborn
