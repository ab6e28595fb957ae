/*
 * Collects the keys of collection entries handed out for change and turns them into one column
 * write on request. Both syncs take the text from the table as it is at that moment. They clear
 * the set before writing, so later changes are marked for the next write.
 */
#include "game/data/player/CollectionManager.h"

#include "backend/client/BackendClient.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

namespace {

// The changed entries of the listed monsters, in sheet order.
ColumnParams ChangedEntries(const std::unordered_set<std::string>& keys) {
  ColumnParams p;
  CollectionTable& table = DatabaseManager::Instance().collectionTable;
  for (const auto& row : TableManager::Instance().EnemyTable().dataArray) {
    // p.Has skips a key that an earlier listed row has already added.
    if (!CollectionTable::IsListed(row) || !keys.contains(row.collectionkey) || p.Has(row.collectionkey)) continue;
    if (const CollectionServerData* entry = table.Find(row.collectionkey))
      p.Add(row.collectionkey, entry->ConvertToString());
  }
  return p;
}

}  // namespace

CollectionServerData* CollectionManager::GetCollectionData(const std::string& key, bool forChange) {
  CollectionServerData* entry = DatabaseManager::Instance().collectionTable.Find(key);
  // Marked when the entry is handed out, before the caller changes it; an unknown key is not
  // marked.
  if (entry != nullptr && forChange) updated_.insert(key);
  return entry;
}

void CollectionManager::AddSoul(const EnemyTableData& row) {
  if (!row.usecollection) return;
  if (CollectionServerData* entry = GetCollectionData(row.collectionkey, true))
    entry->amount.Set(entry->amount.Value() + 1);
}

void CollectionManager::SyncToServer() {
  ColumnParams p = ChangedEntries(updated_);
  updated_.clear();
  if (p.Empty()) return;
  CollectionTable& table = DatabaseManager::Instance().collectionTable;
  table.QueueUpdate(p, [](const backend::BackendResult&) {});
}

void CollectionManager::SyncToServerForce() {
  ColumnParams p = ChangedEntries(updated_);
  updated_.clear();
  if (p.Empty()) return;
  DatabaseManager& db = DatabaseManager::Instance();
  // Goes straight to the client, not through the table's queue.
  db.client().Update(db.collectionTable.tableName(), db.collectionTable.Indate, p.ToJson());
}

}  // namespace mageborn
