#pragma once

namespace mageborn {

class DatabaseManager;
struct DailyMissionData;

// Collecting a mission: every whole multiple of the requirement is paid in blue stones at once
// and the rest of the counter is kept. The board's cell and the balance run both collect here.
class DailyMissionClaim {
 public:
  DailyMissionClaim(DatabaseManager& db, const DailyMissionData& row) : db_(db), row_(row) {}

  // Rewards a counter pays for: 0 for a requirement of 0 or less.
  static int Factor(int counter, int require) { return require > 0 && counter >= require ? counter / require : 0; }
  int Factor() const;
  // Pays what the counter holds now and sends the counter and the blue stones in one write;
  // returns the blue stones paid, 0 when there was nothing to collect.
  long long Claim();

 private:
  DatabaseManager& db_;
  const DailyMissionData& row_;
};

}  // namespace mageborn
