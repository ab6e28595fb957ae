/*
 * Keeps store receipts as one JSON array under one preferences key, each together with a run
 * string. Load turns the text into records; Add and Remove load the full list, change it and pass
 * it to Store, which writes it back. Both find a receipt by its transactionId, and no copy of the
 * list is held between calls.
 */
#include "game/screens/store/PendingPurchases.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace mageborn {

std::vector<PendingPurchase> PendingPurchases::Load() const {
  std::vector<PendingPurchase> out;
  const std::string text = preferences_.GetString(PreferenceKey);
  if (text.empty()) return out;
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    engine::Log::Error("Pending purchases unreadable, dropped: {}", text);
    return out;
  }
  for (const auto& e : list) {
    // An entry that is no object, such as a bare number, fails the first test and is dropped
    // before any field is read.
    auto field = [&](const char* key) { return e.is_object() && e.contains(key) && e[key].is_string(); };
    if (!field("productId") || !field("transactionId") || !field("payload") || !field("signature")) {
      engine::Log::Error("Pending purchase unreadable, dropped: {}", e.dump());
      continue;
    }
    // The run is not among the required fields: an entry without it still loads, with an empty
    // run.
    out.push_back({{e["productId"].get<std::string>(), e["transactionId"].get<std::string>(),
                    e["payload"].get<std::string>(), e["signature"].get<std::string>()},
                   e.value("run", std::string())});
  }
  return out;
}

void PendingPurchases::Add(const platform::StoreReceipt& receipt, const std::string& run) {
  std::vector<PendingPurchase> all = Load();
  // A transaction added again keeps its first record: Add of T with run "A", then of T with run
  // "B", leaves "A".
  const bool known = std::any_of(all.begin(), all.end(), [&](const PendingPurchase& p) {
    return p.receipt.transactionId == receipt.transactionId;
  });
  if (!known) all.push_back({receipt, run});
  Store(all);
}

void PendingPurchases::Remove(const std::string& transactionId) {
  std::vector<PendingPurchase> all = Load();
  // An id that is not in the list removes nothing; the same list is written again.
  std::erase_if(all, [&](const PendingPurchase& p) { return p.receipt.transactionId == transactionId; });
  Store(all);
}

void PendingPurchases::Store(const std::vector<PendingPurchase>& pending) {
  if (pending.empty()) {
    preferences_.DeleteKey(PreferenceKey);
  } else {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [r, run] : pending) {
      list.push_back({{"productId", r.productId},
                      {"transactionId", r.transactionId},
                      {"payload", r.payload},
                      {"signature", r.signature},
                      {"run", run}});
    }
    preferences_.SetString(PreferenceKey, list.dump());
  }
  preferences_.Save();
}

}  // namespace mageborn
