#pragma once

#include <string>
#include <unordered_set>

#include "backend/client/BackendResult.h"
#include "game/data/sheets/EnemyTableData.h"
#include "game/framework/Singleton.h"

namespace mageborn {

struct CollectionServerData;

// Tracks which collection entries changed since the last write, so saves write only those.
class CollectionManager : public Singleton<CollectionManager> {
 public:
  // The entry of a collection key (null when the key is unknown); forChange marks it for the
  // next write.
  CollectionServerData* GetCollectionData(const std::string& key, bool forChange);
  // A kill of a collectible monster adds one soul, without limit.
  void AddSoul(const EnemyTableData& row);
  // The changed entries in one queued update (result ignored), then the set is cleared.
  void SyncToServer();
  // The same as a synchronous update, for the quit save.
  void SyncToServerForce();

  const std::unordered_set<std::string>& updatedCollectionKeys() const { return updated_; }
  void Reset() { updated_.clear(); }

 private:
  std::unordered_set<std::string> updated_;
};

}  // namespace mageborn
