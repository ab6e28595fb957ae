/*
 * Keeps item grants as one JSON array under a single preferences key. Add and Remove both load the
 * whole list, change it in memory and hand it to Store, which replaces the saved text. Nothing is
 * cached between calls, so separate objects over the same preferences work on the same list. An
 * entry is identified by its inDate.
 */
#include "game/screens/store/PendingPostGrants.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace mageborn {

std::vector<PostGrant> PendingPostGrants::Load() const {
  std::vector<PostGrant> out;
  const std::string text = preferences_.GetString(PreferenceKey);
  if (text.empty()) return out;
  // With exceptions off, broken text parses to a discarded value, which fails the array test
  // below.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    engine::Log::Error("Pending mail grants unreadable, dropped: {}", text);
    return out;
  }
  for (const auto& e : list) {
    // Each field is tested before it is read: get throws on a wrong type, and one bad entry would
    // end the whole load.
    if (!e.is_object() || !e.contains("inDate") || !e["inDate"].is_string() || !e.contains("itemType") ||
        !e["itemType"].is_number_integer() || !e.contains("itemCount") || !e["itemCount"].is_number_integer()) {
      engine::Log::Error("Pending mail grant unreadable, dropped: {}", e.dump());
      continue;
    }
    out.push_back({e["inDate"].get<std::string>(), static_cast<Item_Type>(e["itemType"].get<int>()),
                   e["itemCount"].get<long long>()});
  }
  return out;
}

void PendingPostGrants::Add(const std::vector<PostGrant>& grants) {
  std::vector<PostGrant> all = Load();
  for (const PostGrant& g : grants) {
    // Searches the entries this loop has pushed too, so an inDate given twice in one call is
    // stored once, with its first values.
    const bool known = std::any_of(all.begin(), all.end(), [&](const PostGrant& a) { return a.inDate == g.inDate; });
    if (!known) all.push_back(g);
  }
  Store(all);
}

void PendingPostGrants::Remove(const std::vector<std::string>& inDates) {
  std::vector<PostGrant> all = Load();
  std::erase_if(
      all, [&](const PostGrant& g) { return std::find(inDates.begin(), inDates.end(), g.inDate) != inDates.end(); });
  Store(all);
}

void PendingPostGrants::Store(const std::vector<PostGrant>& grants) {
  if (grants.empty()) {
    preferences_.DeleteKey(PreferenceKey);
  } else {
    nlohmann::json list = nlohmann::json::array();
    for (const PostGrant& g : grants) {
      list.push_back({{"inDate", g.inDate}, {"itemType", static_cast<int>(g.itemType)}, {"itemCount", g.itemCount}});
    }
    preferences_.SetString(PreferenceKey, list.dump());
  }
  preferences_.Save();
}

}  // namespace mageborn
