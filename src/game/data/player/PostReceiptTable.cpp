/*
 * Keeps the paid mail ids as one comma-separated text column, split on each lookup and rebuilt on
 * each record.
 */
#include "game/data/player/PostReceiptTable.h"

#include <algorithm>
#include <sstream>

namespace mageborn {

namespace {

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string id; std::getline(in, id, ',');) {
    // The stored list starts with a comma, so ",a,b" yields an empty first piece that is skipped
    // here.
    if (!id.empty()) out.push_back(id);
  }
  return out;
}

}  // namespace

bool PostReceiptTable::Paid(const std::string& inDate) const {
  const std::vector<std::string> ids = Split(Value(paidPosts));
  return std::find(ids.begin(), ids.end(), inDate) != ids.end();
}

void PostReceiptTable::Record(const std::vector<std::string>& inDates) {
  std::vector<std::string> ids = Split(Value(paidPosts));
  for (const std::string& id : inDates) {
    // An id containing a comma would come back as two ids on the next Split.
    if (id.empty() || id.find(',') != std::string::npos) continue;
    // A repeated id keeps its old place, so it does not count as newer when the list is trimmed.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  // The oldest go first: a mail that old was settled long ago.
  if (ids.size() > MaxKept) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(MaxKept));
  std::string list;
  for (const std::string& id : ids) list += "," + id;
  SetLocal(paidPosts, list);
}

}  // namespace mageborn
