#pragma once

#include <functional>
#include <memory>

#include "backend/store/Database.h"

namespace mageborn::backend {

class RankIndex;

// Keeps a server's RankIndex current on a PostgreSQL database that several servers write. Every
// new best is also written to ranking_changes, stamped with its transaction id, in the write
// that makes it. A catch-up reads the changes of every transaction not yet known to have ended
// at the previous catch-up, so a change that commits late is still seen; the index takes a best
// twice without harm. A background thread catches up every second and prunes old changes; a
// rank read catches up first, so it counts every best committed before it, on any server.
class RankFollower {
 public:
  // `loadAll` puts every stored entry into the index; it runs now and whenever this server
  // has been out of touch longer than the changes are kept.
  RankFollower(Database& db, RankIndex& index, std::function<void(SqlSession&)> loadAll);
  ~RankFollower();
  RankFollower(const RankFollower&) = delete;
  RankFollower& operator=(const RankFollower&) = delete;

  // Brings the index up to every best committed before the call, or before the first call in
  // the same transaction. Callers arriving together share one read of the changes.
  void CatchUp(SqlSession& s);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::backend
