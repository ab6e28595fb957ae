#pragma once

#include <string>
#include <vector>

#include "game/framework/GameTypes.h"

namespace mageborn::engine {
class Preferences;
}

namespace mageborn {

// An item the service has already handed over (the mail is marked received there) whose
// write into the player's tables has not been confirmed yet.
struct PostGrant {
  std::string inDate;
  Item_Type itemType = Item_Type::Gold;
  long long itemCount = 0;
};

// The grants waiting for their write, kept in the preferences so a failed write or a quit
// in between never loses what the service has already marked received.
class PendingPostGrants {
 public:
  static constexpr const char* PreferenceKey = "PendingPostGrants";

  explicit PendingPostGrants(engine::Preferences& preferences) : preferences_(preferences) {}

  // Unreadable entries are dropped with a log line rather than block the rest.
  std::vector<PostGrant> Load() const;
  // Both save the file at once: the point is to survive what comes next.
  void Add(const std::vector<PostGrant>& grants);
  void Remove(const std::vector<std::string>& inDates);

 private:
  void Store(const std::vector<PostGrant>& grants);

  engine::Preferences& preferences_;
};

}  // namespace mageborn
