/*
 * Writes the player's computed stats into one block of text, grouped by separator lines. BuildText
 * asks PlayerStats for each value at the moment of the call and keeps nothing, so the text is a
 * snapshot. Refresh puts it into the label, and since it runs on enabling, a stat that changes
 * while the board is open shows only after another Refresh.
 */
#include "game/screens/growth/UiPlayerStatBoard.h"

#include <cstdio>
#include <string_view>

#include "engine/ui/Text.h"
#include "game/battle/player/DamageBalance.h"
#include "game/battle/player/PlayerStats.h"
#include "game/framework/CommonString.h"
#include "game/framework/GameTypes.h"
#include "game/framework/Utils.h"

namespace mageborn {

namespace {

constexpr std::string_view kSeparator = "-------------------";

// The default float form: shortest text that reads back, no fixed decimals.
std::string Plain(float v) {
  char buffer[32];
  // Six significant digits: the float's own noise (80.199997) stays out of the text.
  std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(v));
  return buffer;
}

// Prints the value as given. Callers multiply fractions by 100 first, so 0.25 is passed as 25,
// while plain amounts such as hit points go in unscaled.
void Line(std::string& out, StatusType type, float value) {
  out += CommonString::GetStatusName(type) + " : " + Plain(value) + "\n";
}

void Separator(std::string& out) {
  out += kSeparator;
  out += "\n";
}

}  // namespace

std::string UiPlayerStatBoard::BuildText() {
  std::string out = "전투력 : " + Utils::ConvertBigFloat(PlayerStats::GetTotalPower()) + "\n";
  Separator(out);
  // Printed as a whole number instead of through Plain, whose six digits would turn 1234567 into
  // 1.23457e+06. The cast drops a fraction rather than rounding it.
  out += CommonString::GetStatusName(StatusType::IntAdd) + " : " +
         std::to_string(static_cast<long long>(PlayerStats::GetCalculatedAttackPower())) + "\n";
  Line(out, StatusType::IntAddPer, PlayerStats::GetBaseAttackAddPercentValue() * 100);
  Separator(out);
  Line(out, StatusType::CriticalProb, PlayerStats::GetCriticalProb() * 100);
  Line(out, StatusType::CriticalDam, PlayerStats::CriticalDam() * 100);
  Separator(out);
  Line(out, StatusType::SkillCoolTime, PlayerStats::GetSkillCoolTimeDecreaseValue() * 100);
  Line(out, StatusType::SkillDamage, PlayerStats::GetSkillDamagePercentValue() * 100);
  Separator(out);
  // The balance bonus lifts only the low end of the damage range; the high end stays at its base.
  // If the base minimum were 0.5, a bonus of 0.1 would make the range start at 60%.
  const float balance = PlayerStats::GetDamBalanceAddValue();
  out += CommonString::GetStatusName(StatusType::DamBalance) + " : +" + Plain(balance * 100) + "%\n";
  out += "데미지 범위(%) : " + Plain((DamageBalance::baseMinDamage + balance) * 100) + "%~" +
         Plain(DamageBalance::baseMaxDamage * 100) + "%\n";
  Separator(out);
  Line(out, StatusType::Hp, PlayerStats::GetOriginHp());
  Line(out, StatusType::HpAddPer, PlayerStats::GetMaxHpPercentAddValue() * 100);
  Line(out, StatusType::HpRecover, PlayerStats::GetHpRecover() * 100);
  Separator(out);
  Line(out, StatusType::Mp, PlayerStats::GetOriginMp());
  Line(out, StatusType::MpAddPer, PlayerStats::GetMaxMpPercentAddValue() * 100);
  Line(out, StatusType::MpRecover, PlayerStats::GetMpRecover() * 100);
  Separator(out);
  Line(out, StatusType::GoldGainPer, PlayerStats::GetGoldPlusValue() * 100);
  Line(out, StatusType::ExpGainPer, PlayerStats::GetExpPlusValue() * 100);
  // Appended without Separator, so the text does not end in a line break.
  out += kSeparator;
  return out;
}

void UiPlayerStatBoard::Refresh() {
  // Skipped when the label is no longer there.
  if (statText) statText->text = BuildText();
}

}  // namespace mageborn
