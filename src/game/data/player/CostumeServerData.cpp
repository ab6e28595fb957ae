/*
 * Converts a costume record to and from text whose four parts are split by '#', and makes the
 * default record for a sheet row. Both ways of creating a record use FillSlots, so each list has
 * at least the row's slot count.
 */
#include "game/data/player/CostumeServerData.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "game/data/player/PackedText.h"
#include "game/data/sheets/CostumeData.h"

namespace mageborn {

namespace {

std::string JoinCells(const std::deque<engine::Observable<int>>& cells) {
  std::vector<int> v;
  for (const auto& c : cells) v.push_back(c.Value());
  return PackedText::Join(v, ',');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Only fills up and does not cut: "4,7" with fallback -1 and three slots gives 4, 7, -1.
void FillSlots(std::deque<engine::Observable<int>>& cells, std::string_view text, int fallback, int slots) {
  for (int v : PackedText::ParseInts(text, ',', fallback)) cells.emplace_back(v);
  while (static_cast<int>(cells.size()) < slots) cells.emplace_back(fallback);
}

}  // namespace

std::string CostumeServerData::ConvertToString() const {
  return std::to_string(idx) + "#" + (hasCostume.Value() ? "True" : "False") + "#" + JoinCells(abilityIdx) + "#" +
         JoinCells(lockIdx);
}

std::shared_ptr<CostumeServerData> CostumeServerData::GetCostumeClass(std::string_view text, const CostumeData& row) {
  auto parts = PackedText::Split(text, '#');
  // Missing parts become empty text, so the four indexes below are valid for shorter input too.
  parts.resize(4);
  auto data = std::make_shared<CostumeServerData>(PackedText::ParseInt(parts[0]).value_or(row.id),
                                                  EqualsIgnoreCase(parts[1], "true"));
  FillSlots(data->abilityIdx, parts[2], -1, row.slotnum);
  FillSlots(data->lockIdx, parts[3], 0, row.slotnum);
  return data;
}

std::shared_ptr<CostumeServerData> CostumeServerData::GetDefaultCostumeClass(const CostumeData& row) {
  // Only the costume with id 0 is owned from the start.
  auto data = std::make_shared<CostumeServerData>(row.id, row.id == 0);
  FillSlots(data->abilityIdx, "", -1, row.slotnum);
  FillSlots(data->lockIdx, "", 0, row.slotnum);
  return data;
}

}  // namespace mageborn
