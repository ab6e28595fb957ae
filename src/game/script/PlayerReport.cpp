/*
 * Builds one ordered JSON document from the DatabaseManager tables and writes it to a file. Flat
 * tables go through Columns, which turns each column into a key. Tables of records go through
 * Records, where a small function per table describes a record or returns null to leave it out.
 * Write calls ToJson first and treats an empty string as missing player data.
 */
#include "game/script/PlayerReport.h"

#include <fmt/format.h>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "game/data/player/DatabaseManager.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

namespace {

using Json = nlohmann::ordered_json;

// Whole numbers as integers, so a report reads "Gold": 1520 rather than 1520.0; a float keeps
// its shortest text (65.34389, not the double nearest to the float).
Json Number(double v) {
  // The bound lies just under 2^53, up to which a double holds every whole number exactly, so the
  // cast neither rounds nor overflows. Larger values stay floating point, and the library prints
  // NaN and infinity as null.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15) return static_cast<std::int64_t>(v);
  return v;
}
Json Number(float v) {
  if (!std::isfinite(v)) return nullptr;
  // Widening 0.1f directly would print 0.10000000149011612. Going through the shortest text gives
  // 0.1, and the double overload then turns whole values into integers.
  return Number(std::stod(fmt::format("{}", v)));
}

template <class T>
Json Columns(const FlatTable<T>& table) {
  Json out = Json::object();
  for (const std::string& c : table.Columns()) {
    if constexpr (std::is_same_v<T, std::string>) out[c] = table.Value(c);
    else if constexpr (std::is_floating_point_v<T>) out[c] = Number(table.Value(c));
    else out[c] = table.Value(c);
  }
  return out;
}

// Null from describe drops the record, which is how unowned items stay out. The column is added
// last as "id", and the ordered JSON type keeps it at the end of each record.
template <class Table, class Describe>
Json Records(const Table& table, Describe describe) {
  Json out = Json::array();
  for (const auto& [column, record] : table.TableDatas().entries()) {
    if (!record) continue;
    Json r = describe(*record);
    if (r.is_null()) continue;
    r["id"] = column;
    out.push_back(std::move(r));
  }
  return out;
}

template <class Record>
Json Owned(const Record& r) {
  if (r.hasItem.Value() == 0) return nullptr;
  return Json{{"idx", r.idx}, {"level", r.level.Value()}, {"amount", r.amount.Value()}};
}

Json IntList(const std::vector<int>& values) { return Json(values); }

}  // namespace

std::string PlayerReport::ToJson() {
  // The finished document always ends in a newline, so an empty result can only mean that there is
  // no data.
  if (!DatabaseManager::IsInstance()) return {};
  DatabaseManager& db = DatabaseManager::Instance();
  Json doc;
  doc["level"] = db.statusTable.Value(StatusTable::Level);
  doc["exp"] = Number(db.growthTable.Value(GrowthTable::Exp));
  // The daily counter the game keeps (and resets at the day's turn).
  doc["dailyKills"] = Number(db.userInfoTable.Value(UserInfoTable::dailyEnemyKillCount));
  doc["goods"] = Columns(db.goodsTable);
  doc["status"] = Columns(db.statusTable);
  doc["growth"] = Columns(db.growthTable);
  doc["skills"] = {
      {"levels", IntList(db.skillServerTable.Values(SkillServerTable::SkillLevel))},
      {"awakening", IntList(db.skillServerTable.Values(SkillServerTable::SkillAwakeNum))},
      {"slots", IntList(db.skillServerTable.Values(SkillServerTable::SkillSlotIdx))},
  };
  doc["equipped"] = Columns(db.equipmentTable);
  doc["weapons"] = Records(db.weaponTable, [](const WeaponServerData& r) { return Owned(r); });
  doc["magicBooks"] = Records(db.magicBookTable, [](const MagicBookServerData& r) {
    Json j = Owned(r);
    // The null check is needed: indexing a null value by key turns it into an object, and Records
    // would then list a book the player does not own.
    if (!j.is_null()) j["collectLevel"] = r.collectLevel.Value();
    return j;
  });
  // The return type is spelled out because nullptr and Json are different types and could not be
  // deduced together.
  doc["pets"] = Records(db.petTable, [](const PetServerData& r) -> Json {
    if (r.hasItem.Value() == 0) return nullptr;
    return Json{{"idx", r.idx}, {"level", r.level.Value()}, {"remainSec", r.remainSec.Value()}};
  });
  doc["costumes"] = Records(db.costumeServerTable, [](const CostumeServerData& r) -> Json {
    if (!r.hasCostume.Value()) return nullptr;
    return Json{{"record", r.ConvertToString()}};
  });
  doc["collection"] = Records(db.collectionTable, [](const CollectionServerData& r) -> Json {
    // Kept if either number is above zero, so souls gathered before the first level still show.
    if (r.level.Value() == 0 && r.amount.Value() == 0) return nullptr;
    return Json{{"idx", r.idx}, {"level", r.level.Value()}, {"souls", r.amount.Value()}};
  });
  // No filter here: bosses not yet cleared are listed too.
  doc["bosses"] = Records(db.bossServerTable, [](const BossServerData& r) -> Json {
    return Json{{"idx", r.idx}, {"clear", r.clear.Value()}, {"artifactLevel", r.artifactLevel.Value()}};
  });
  doc["userInfo"] = Columns(db.userInfoTable);
  doc["dailyMission"] = Columns(db.dailyMissionTable);
  doc["levelPass"] = Columns(db.passServerTable);
  doc["dailyPass"] = Columns(db.dailyPassServerTable);
  doc["purchases"] = Records(db.iapServerTable, [](const IAPServerData& r) -> Json {
    if (r.buyCount.Value() == 0) return nullptr;
    return Json{{"product", r.id}, {"bought", r.buyCount.Value()}};
  });
  // Null: a report of a run without sound leaves the sounds out.
  if (SoundManager* sound = SoundManager::InstanceOrNull()) {
    // Starts as an object, so a run that played nothing prints {} rather than null.
    Json played = Json::object();
    for (const auto& [name, count] : sound->playCounts()) played[name] = count;
    doc["sounds"] = {{"played", std::move(played)}, {"music", sound->currentMusic()}};
  }
  // Text that is not valid UTF-8 gets replacement characters instead of making dump throw, and
  // other non-ASCII text is written unescaped.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool PlayerReport::Write(const std::filesystem::path& path, std::string& error) {
  const std::string json = ToJson();
  // Checked before the file is opened, so a report from an earlier run is not truncated when there
  // is no data.
  if (json.empty()) {
    error = "no player data is loaded yet (the report reads the player tables after sign-in)";
    return false;
  }
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json;
  // Closing flushes the buffer, so the test below also catches a write that fails only at the end.
  // A folder that could not be created shows up there as well.
  out.close();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace mageborn
