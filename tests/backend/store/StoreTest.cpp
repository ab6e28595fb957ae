/*
 * Runs one set of store tests on SQLite and PostgreSQL, plus tests for what concerns just one of
 * them. StoreTest opens a fresh database per test and works through Write and Read callbacks; a
 * Write callback that throws has its transaction rolled back. Rankings are checked against Model,
 * a plain in-memory copy that receives the same submits and works out the order itself.
 * SharedStoreTest opens two stores on one PostgreSQL schema to see that one server's commits reach
 * the other. PostgreSQL tests skip themselves when no server is configured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <random>
#include <thread>

#include <sys/stat.h>

#include "backend/store/SqliteDatabase.h"
#include "backend/store/Store.h"
#include "backend/store/StoreFactory.h"
#include "tests/backend/store/TestDatabases.h"

namespace mageborn::backend {
namespace {

class StoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!testing::Available(GetParam())) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
    store_ = std::make_unique<Store>(OpenDatabase(testing::FreshDatabaseUrl(GetParam())));
  }

  // Creates an account whose in-date is the name behind "in-" and reads its id back within the
  // same write. ASSERT_TRUE leaves the lambda, not this method, so a failed creation returns 0.
  std::int64_t NewAccount(const std::string& name) {
    std::int64_t id = 0;
    store_->Write([&](SqlSession& s) {
      ASSERT_TRUE(store_->CreateAccount(s, name, "hash", "in-" + name, 1));
      id = store_->AccountByCustomId(s, name)->id;
    });
    return id;
  }

  std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, AWriteThatThrowsLeavesNothingBehindAndOthersCommit) {
  std::int64_t a = NewAccount("a");
  store_->Write([&](SqlSession& s) { store_->InsertRow(s, {"r1", a, "Goods", R"({"Gold":{"N":"1"}})"}, 1); });
  // The update runs before the throw, so Gold would read 999 if the rollback missed it.
  EXPECT_THROW(store_->Write([&](SqlSession& s) {
    store_->UpdateRow(s, "r1", R"({"Gold":{"N":"999"}})", 2);
    throw std::runtime_error("refused");
  }),
               std::runtime_error);
  // Parameters carry quotes and SQL text as plain data.
  std::string hostile = "x'); DROP TABLE player_rows; --";
  store_->Write([&](SqlSession& s) { store_->InsertRow(s, {hostile, a, "Goods", "{}"}, 3); });
  store_->Read([&](SqlSession& s) {
    auto rows = store_->Rows(s, a, "Goods");
    ASSERT_EQ(rows.size(), 2u);
    std::string data = rows[0].data;
    std::erase(data, ' ');  // PostgreSQL's jsonb prints a space after each colon
    EXPECT_EQ(data, R"({"Gold":{"N":"1"}})");
    EXPECT_EQ(rows[1].inDate, hostile);
  });
}

// A transaction's first statement goes out together with its BEGIN, and a read's COMMIT is
// answered later: on one connection, failures at each of those points must leave it clean.
TEST_P(StoreTest, OneConnectionStaysUsableAfterEachKindOfFailure) {
  std::string url = testing::FreshDatabaseUrl(GetParam());
  // The URL already has a schema parameter, so & joins this one. With a single connection, a
  // transaction left open by a failure would hit the next call instead of being hidden by another
  // connection.
  if (GetParam() == "postgresql") url += "&pool=1";
  Store store(OpenDatabase(url));
  auto rowsOf = [&](std::int64_t owner) {
    std::size_t n = 0;
    store.Read([&](SqlSession& s) { n = store.Rows(s, owner, "Goods").size(); });
    return n;
  };
  EXPECT_THROW(store.Write([](SqlSession& s) { s.Execute("INSERT INTO no_such_table VALUES (1)"); }), DatabaseError);
  EXPECT_THROW(store.Read([](SqlSession& s) { s.Query("SELECT * FROM no_such_table"); }), DatabaseError);
  store.Write([](SqlSession&) {});
  store.Read([](SqlSession&) {});
  store.Write([&](SqlSession& s) {
    ASSERT_TRUE(store.CreateAccount(s, "a", "hash", "in-a", 1));
    store.InsertRow(s, {"r1", store.AccountByCustomId(s, "a")->id, "Goods", "{}"}, 1);
  });
  std::int64_t a = 0;
  store.Read([&](SqlSession& s) { a = store.AccountByCustomId(s, "a")->id; });
  EXPECT_EQ(rowsOf(a), 1u);
  EXPECT_EQ(rowsOf(a), 1u);  // right behind the previous read's commit
  // The second statement fails inside the transaction: the first one's row goes too.
  EXPECT_THROW(store.Write([&](SqlSession& s) {
    store.InsertRow(s, {"r2", a, "Goods", "{}"}, 2);
    s.Execute("INSERT INTO no_such_table VALUES (1)");
  }),
               DatabaseError);
  // Here the query succeeds and the callback fails, so the read must end its transaction on the
  // exception path.
  EXPECT_THROW(store.Read([&](SqlSession& s) {
    store.Rows(s, a, "Goods");
    throw std::runtime_error("refused");
  }),
               std::runtime_error);
  store.Write([&](SqlSession& s) { store.InsertRow(s, {"r3", a, "Goods", "{}"}, 3); });
  EXPECT_EQ(rowsOf(a), 2u);
}

// A text parameter travels with its length: a byte the database cannot keep makes the
// statement fail, it never cuts the value short and matches another key.
TEST_P(StoreTest, TextWithANulByteIsKeptWholeOrRefusedNeverCut) {
  NewAccount("V");
  // The length 10 is given because the constructor without it would stop at the NUL. Account V
  // exists already, so a value cut there would clash with V or be found under it.
  const std::string cut("V\0anything", 10);
  bool refused = false;
  try {
    store_->Write([&](SqlSession& s) { EXPECT_TRUE(store_->CreateAccount(s, cut, "hash", "in-cut", 1)); });
  } catch (const DatabaseError&) {
    refused = true;
  }
  store_->Read([&](SqlSession& s) {
    auto v = store_->AccountByCustomId(s, "V");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->inDate, "in-V");
    if (!refused) {
      auto whole = store_->AccountByCustomId(s, cut);
      ASSERT_TRUE(whole);
      EXPECT_EQ(whole->customId, cut);
    }
  });
}

TEST(SqliteStoreFile, ANewDatabaseAndItsLogAreReadableByTheOwnerOnly) {
  std::string url = testing::FreshDatabaseUrl("sqlite");
  std::filesystem::path file = url.substr(std::string("sqlite://").size());
  {
    // Under umask 022 a file created with mode 0666 ends as 0644, so the expected 0600 has to come
    // from the store. The mask belongs to the whole process and is put back afterwards.
    mode_t old = ::umask(022);
    Store store(OpenDatabase(url));
    ::umask(old);
    // The write makes sure there is a WAL, and the store stays open during the check because
    // closing the last SQLite connection deletes it.
    store.Write([&](SqlSession& s) { store.SetSetting(s, "k", "v"); });
    for (auto& f : {file, std::filesystem::path(file.string() + "-wal")}) {
      ASSERT_TRUE(std::filesystem::exists(f)) << f;
      auto perms = std::filesystem::status(f).permissions();
      EXPECT_EQ(perms & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
          << f;
    }
  }
}

TEST(PostgresStoreRows, RowsOfAnOlderTextColumnBecomeJsonbKeepingTheirData) {
  if (!testing::Available("postgresql")) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
  auto db = OpenDatabase(testing::FreshDatabaseUrl("postgresql"));
  db->Write([](SqlSession& s) {
    s.Execute(
        "CREATE TABLE player_rows (in_date TEXT PRIMARY KEY, account_id BIGINT NOT NULL,"
        " table_name TEXT NOT NULL, data TEXT NOT NULL, created_at BIGINT NOT NULL, updated_at BIGINT NOT NULL)");
    s.Execute("INSERT INTO player_rows VALUES ('r1', 7, 'Goods', '{\"Gold\":{\"N\":\"5\"}}', 1, 1)");
  });
  Store store(std::move(db));
  store.Read([&](SqlSession& s) {
    auto type = s.Query(
        "SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema()"
        " AND table_name = 'player_rows' AND column_name = 'data'");
    EXPECT_EQ(type.at(0)[0], "jsonb");
    // This path works on a JSON object. Had the text been wrapped as one JSON string, -> 'Gold'
    // would give NULL.
    EXPECT_EQ(s.Query("SELECT data -> 'Gold' ->> 'N' FROM player_rows WHERE in_date = 'r1'").at(0)[0], "5");
    EXPECT_EQ(store.Rows(s, 7, "Goods").size(), 1u);
  });
}

// On PostgreSQL the top of a ranking comes from the rank index: a database of before loses its
// score index at start-up and keeps every entry in order.
TEST(PostgresStoreRankings, AnOlderDatabaseLosesItsScoreIndexAndKeepsItsOrder) {
  if (!testing::Available("postgresql")) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
  auto url = testing::FreshDatabaseUrl("postgresql");
  auto db = OpenDatabase(url);
  db->Write([](SqlSession& s) {
    s.Execute(
        "CREATE TABLE ranking_entries (ranking_id TEXT NOT NULL, account_id BIGINT NOT NULL,"
        " row_in_date TEXT NOT NULL, score DOUBLE PRECISION NOT NULL, reached_at BIGINT NOT NULL,"
        " columns TEXT NOT NULL, PRIMARY KEY (ranking_id, account_id))");
    s.Execute("CREATE INDEX ranking_order ON ranking_entries (ranking_id, score DESC, reached_at, account_id)");
    // Accounts 1 and 3 tie at score 5. Account 3 got there at 2 and account 1 at 3, so the order
    // is 2, 3, 1.
    s.Execute(
        "INSERT INTO ranking_entries VALUES ('lv', 1, 'r1', 5, 3, '{}'), ('lv', 2, 'r2', 9, 4, '{}'),"
        " ('lv', 3, 'r3', 5, 2, '{}')");
  });
  for (int open = 0; open < 2; ++open) {  // the second start finds everything done
    Store store(OpenDatabase(url));
    store.Read([&](SqlSession& s) {
      EXPECT_TRUE(s.Query("SELECT 1 FROM pg_indexes WHERE indexname = 'ranking_order'"
                          " AND schemaname = current_schema()")
                      .empty());
      EXPECT_EQ(s.Query("SELECT reloptions FROM pg_class WHERE oid = 'ranking_entries'::regclass").at(0)[0],
                "{fillfactor=80}");
      auto top = store.TopEntries(s, "lv", 10);
      ASSERT_EQ(top.size(), 3u);
      EXPECT_EQ(top[0].accountId, 2);
      EXPECT_EQ(top[1].accountId, 3);
      EXPECT_EQ(top[2].accountId, 1);
      EXPECT_EQ(top[2].rank, 3);
      EXPECT_EQ(store.OwnEntry(s, "lv", 1)->rank, 3);
    });
  }
}

TEST_P(StoreTest, ConcurrentWritesAllCommit) {
  std::int64_t a = NewAccount("a");
  constexpr int kThreads = 16, kEach = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the threads run. Together with i it
    // makes 16 times 25, or 400, distinct row ids.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        store_->Write([&](SqlSession& s) {
          store_->InsertRow(s, {"r" + std::to_string(t) + "-" + std::to_string(i), a, "T", "{}"}, 1);
        });
      }
    });
  }
  for (auto& t : threads) t.join();
  store_->Read([&](SqlSession& s) { EXPECT_EQ(store_->RowCount(s, a), kThreads * kEach); });
  // The cast gives null on PostgreSQL, which skips the check. A single commit shared by two writes
  // is enough to pass.
  if (auto* sqlite = dynamic_cast<SqliteDatabase*>(&store_->Db())) {
    EXPECT_LT(sqlite->CommitCount(), sqlite->WriteCount()) << "concurrent writes should share commits";
  }
}

TEST_P(StoreTest, RankingKeepsBestScoreAndBreaksTiesByEarlierReach) {
  struct Submit {
    std::int64_t account;
    double score;
    std::int64_t at;
  };
  std::int64_t a = NewAccount("a"), b = NewAccount("b"), c = NewAccount("c"), d = NewAccount("d");
  // c climbs from 10 to 20. b and d tie at 30, where b's time 2 beats d's 5, so the order is b, d,
  // c, a.
  std::vector<Submit> submits{{a, 10, 1}, {b, 30, 2}, {c, 10, 3}, {a, 5, 4}, {d, 30, 5}, {c, 20, 6}};
  store_->Write([&](SqlSession& s) {
    for (auto& x : submits) store_->SubmitScore(s, "lv", {x.account, "row", x.score, x.at, "{}", 0});
  });
  store_->Read([&](SqlSession& s) {
    auto top = store_->TopEntries(s, "lv", 10);
    std::vector<std::int64_t> order;
    for (auto& e : top) order.push_back(e.accountId);
    EXPECT_EQ(order, (std::vector<std::int64_t>{b, d, c, a}));
    EXPECT_EQ(top[3].score, 10);  // the lower 5 did not replace the best
    for (auto& e : top) EXPECT_EQ(store_->OwnEntry(s, "lv", e.accountId)->rank, e.rank);
    EXPECT_FALSE(store_->OwnEntry(s, "other", a));
  });
}

// The ranking order, the test's own way: best score, then earlier reach, then lower account id.
struct Best {
  double score;
  std::int64_t at;
};
using Model = std::map<std::string, std::map<std::int64_t, Best>>;

// Keeps an account's first score until a strictly higher one comes. An equal score leaves the
// earlier reach time alone: 3 at time 1, then 3 at time 9, stays at time 1.
void ModelSubmit(Model& model, const std::string& ranking, std::int64_t who, double score, std::int64_t at) {
  auto [it, fresh] = model[ranking].try_emplace(who, Best{score, at});
  if (!fresh && score > it->second.score) it->second = {score, at};
}

// Account ids are unique map keys, so the last comparison leaves no ties and the order is fully
// determined.
std::vector<std::pair<std::int64_t, Best>> ModelOrder(const std::map<std::int64_t, Best>& entries) {
  std::vector<std::pair<std::int64_t, Best>> order(entries.begin(), entries.end());
  std::sort(order.begin(), order.end(), [](auto& a, auto& b) {
    if (a.second.score != b.second.score) return a.second.score > b.second.score;
    if (a.second.at != b.second.at) return a.second.at < b.second.at;
    return a.first < b.first;
  });
  return order;
}

// Compares the entry count, the top 20 and single ranks with the model. A ranking needs at least
// 20 accounts, because the top is asserted to be exactly 20 long. Positions in order start at 0
// and ranks at 1.
void ExpectModel(Store& store, const Model& model) {
  for (auto& [id, entries] : model) {
    auto order = ModelOrder(entries);
    store.Read([&](SqlSession& s) {
      EXPECT_EQ(store.EntryCount(s, id), static_cast<std::int64_t>(order.size()));
      auto top = store.TopEntries(s, id, 20);
      ASSERT_EQ(top.size(), 20u);
      for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i].accountId, order[i].first) << id << " top " << i;
      for (size_t i = 0; i < order.size(); ++i) {
        auto own = store.OwnEntry(s, id, order[i].first);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->rank, static_cast<std::int64_t>(i) + 1) << id << " account " << order[i].first;
        EXPECT_EQ(own->score, order[i].second.score);
      }
    });
  }
}

// Random submits checked against a plain model of the ranking order, on a level-like ranking
// (few distinct scores, many ties) and a boss-like one (distinct floats, some differing only past
// the 15th digit, negatives, zero), one by one and in batches that name an account several
// times, after a refused write, again after reopening the database and from a second store.
TEST_P(StoreTest, RankMatchesAModelAcrossUpdatesTiesAndDistinctFloats) {
  std::string url = testing::FreshDatabaseUrl(GetParam());
  // Replaces the store from SetUp with one whose URL the test knows, so it can open the same
  // database again later.
  store_ = std::make_unique<Store>(OpenDatabase(url));
  Model model;
  // The fixed seed gives the engine the same sequence on each run. Account ids 1 to 150 are used
  // without creating accounts for them.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> level(1, 6), account(1, 150);
  std::uniform_real_distribution<double> damage(-1e3, 1e9);
  std::int64_t at = 0;
  for (int round = 0; round < 8; ++round) {
    std::map<std::string, std::vector<RankEntry>> batches;
    for (int i = 0; i < 100; ++i) {
      std::int64_t who = account(rng);
      // 0.1 + 0.2 is slightly above 0.3 as a double, so a score passed as text with 15 digits
      // would merge the two. Out of 100 submits, 6 take the first value (i = 0, 17, 34, 51, 68,
      // 85), 5 take 0.3 and 4 take -0.0, which compares equal to 0.
      double boss = i % 17 == 0 ? 0.1 + 0.2 : i % 19 == 0 ? 0.3 : i % 23 == 0 ? -0.0 : damage(rng);
      for (auto& [id, score] : {std::pair<std::string, double>{"lv", level(rng)}, {"boss", boss}}) {
        batches[id].push_back({who, "row\"'" + std::to_string(i), score, ++at, R"({"N":{"S":"a\"b"}})", 0});
        ModelSubmit(model, id, who, score, at);
      }
    }
    store_->Write([&](SqlSession& s) {
      for (auto& [id, batch] : batches) {
        // Even rounds submit one at a time, odd rounds hand over the whole batch. The batch must
        // end in the same ranks as submitting its entries in order, also where an account repeats.
        if (round % 2 == 0) {
          for (auto& e : batch) store_->SubmitScore(s, id, e);
        } else {
          store_->SubmitScores(s, id, batch);
        }
      }
    });
  }
  // A write that fails after its submit changes no rank.
  EXPECT_THROW(store_->Write([&](SqlSession& s) {
    // 1e6 would take first place in a ranking whose other scores end at 6.
    store_->SubmitScore(s, "lv", {1, "row", 1e6, ++at, "{}", 0});
    throw std::runtime_error("refused");
  }),
               std::runtime_error);

  {
    SCOPED_TRACE("live");
    ExpectModel(*store_, model);
    store_->Read([&](SqlSession& s) {
      auto top = store_->TopEntries(s, "boss", 1);
      EXPECT_EQ(top.at(0).columns, R"({"N":{"S":"a\"b"}})");
      EXPECT_EQ(top.at(0).rowInDate.substr(0, 5), "row\"'");
    });
  }
  // Closes the old store first; assigning directly would open the new one while the old was still
  // open.
  store_.reset();
  store_ = std::make_unique<Store>(OpenDatabase(url));
  {
    SCOPED_TRACE("reopened");
    ExpectModel(*store_, model);
  }
}

class SharedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::Available("postgresql")) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
    url_ = testing::FreshDatabaseUrl("postgresql");
    a_ = std::make_unique<Store>(OpenDatabase(url_));
    b_ = std::make_unique<Store>(OpenDatabase(url_));
  }

  // Reads one account's rank through the given server. value() throws when the account has no
  // entry, so a lost entry fails the test instead of reading as rank 0.
  std::int64_t Rank(Store& store, const std::string& ranking, std::int64_t who) {
    std::int64_t rank = 0;
    store.Read([&](SqlSession& s) { rank = store.OwnEntry(s, ranking, who).value().rank; });
    return rank;
  }

  std::string url_;
  std::unique_ptr<Store> a_, b_;  // two servers on one database
};

TEST_F(SharedStoreTest, TwoServersAnswerTheSameRankRightAfterASubmitOnEither) {
  Model model;
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> account(1, 40), level(1, 4);
  // The loop counter doubles as the reach time. Odd submits go to a_ and even ones to b_, and the
  // server that did not write then answers the top list.
  for (std::int64_t at = 1; at <= 300; ++at) {
    Store& writer = at % 2 ? *a_ : *b_;
    std::int64_t who = account(rng);
    double score = level(rng);
    writer.Write([&](SqlSession& s) { writer.SubmitScore(s, "lv", {who, "row", score, at, "{}", 0}); });
    ModelSubmit(model, "lv", who, score, at);
    auto order = ModelOrder(model["lv"]);
    auto expected =
        std::find_if(order.begin(), order.end(), [&](auto& p) { return p.first == who; }) - order.begin() + 1;
    ASSERT_EQ(Rank(*a_, "lv", who), expected) << "submit " << at;
    ASSERT_EQ(Rank(*b_, "lv", who), expected) << "submit " << at;
    Store& reader = at % 2 ? *b_ : *a_;
    reader.Read([&](SqlSession& s) {
      auto top = reader.TopEntries(s, "lv", 3);
      ASSERT_EQ(top.size(), std::min<std::size_t>(3, order.size()));
      for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i].accountId, order[i].first) << "submit " << at;
    });
  }
  // A third server started now loads what the two wrote.
  Store c(OpenDatabase(url_));
  ExpectModel(c, model);
  ExpectModel(*b_, model);
}

// A best whose transaction took its id early but commits after later ones have been read must
// still reach the other server.
TEST_F(SharedStoreTest, ABestThatCommitsLateStillReachesTheOtherServer) {
  a_->Write([&](SqlSession& s) {
    a_->SubmitScores(s, "boss", {{1, "row", 10, 1, "{}", 0}, {2, "row", 20, 2, "{}", 0}, {3, "row", 30, 3, "{}", 0}});
  });
  std::promise<void> submitted, release;
  std::thread late([&] {
    // Holds its transaction open after the submit until release is set. submitted tells the main
    // thread that the score is written but not yet committed.
    a_->Write([&](SqlSession& s) {
      a_->SubmitScore(s, "boss", {1, "row", 100, 4, "{}", 0});
      submitted.set_value();
      release.get_future().wait();
    });
  });
  submitted.get_future().wait();
  // This write must commit while the late one is still open. If it waited for that one, the test
  // would hang, as release is set further down.
  a_->Write([&](SqlSession& s) { a_->SubmitScore(s, "boss", {2, "row", 50, 5, "{}", 0}); });
  EXPECT_EQ(Rank(*b_, "boss", 2), 1);  // b has read past the early id, which has not committed
  // b_ sees 50, 30 and 10 for accounts 2, 3 and 1, so account 1 is still third.
  EXPECT_EQ(Rank(*b_, "boss", 1), 3);
  release.set_value();
  late.join();
  EXPECT_EQ(Rank(*b_, "boss", 1), 1);
  EXPECT_EQ(Rank(*b_, "boss", 2), 2);
  EXPECT_EQ(Rank(*a_, "boss", 1), 1);
}

TEST_P(StoreTest, CouponUseLimitAndOncePerAccount) {
  std::int64_t a = NewAccount("a"), b = NewAccount("b"), c = NewAccount("c");
  store_->Write([&](SqlSession& s) {
    ASSERT_TRUE(store_->InsertCoupon(s, {"TWO", 1, 100, 2, 0, 0}));
    // The duplicate must report false without failing the transaction, since OLD is inserted in
    // the same one afterwards.
    ASSERT_FALSE(store_->InsertCoupon(s, {"TWO", 1, 100, 2, 0, 0}));
    // The last value is the end time: a claim at 49 passes and one at 50 does not. The 0 where TWO
    // has its limit of 2 does not stop the claim at 49.
    ASSERT_TRUE(store_->InsertCoupon(s, {"OLD", 1, 100, 0, 0, 50}));
  });
  auto claim = [&](const std::string& code, std::int64_t who, std::int64_t now) {
    bool ok = false;
    // A refused claim must not keep its counter increment: roll the write back, as the service does.
    try {
      store_->Write([&](SqlSession& s) {
        ok = store_->ClaimCoupon(s, code, who, now);
        if (!ok) throw std::runtime_error("refused");
      });
    } catch (const std::runtime_error&) {}
    return ok;
  };
  EXPECT_TRUE(claim("TWO", a, 1));
  EXPECT_FALSE(claim("TWO", a, 1));
  EXPECT_TRUE(claim("TWO", b, 1));
  // a's second try came with one use left, so it was refused for the account, while c meets the
  // limit of 2.
  EXPECT_FALSE(claim("TWO", c, 1));
  EXPECT_TRUE(claim("OLD", a, 49));
  EXPECT_FALSE(claim("OLD", b, 50));
  store_->Read([&](SqlSession& s) { EXPECT_EQ(store_->Coupon(s, "TWO")->usedCount, 2); });
}

INSTANTIATE_TEST_SUITE_P(Databases, StoreTest, ::testing::ValuesIn(testing::DatabaseKinds()),
                         [](const auto& info) { return info.param; });

TEST(StoreFactoryTest, RefusesUnknownUrls) {
  EXPECT_THROW(OpenDatabase("mysql://x"), std::invalid_argument);
  EXPECT_THROW(OpenDatabase("sqlite://"), std::invalid_argument);
  // Bad options must surface as invalid arguments, not as a failed connection: a schema with
  // capitals and a semicolon, and pool sizes of 0, 1001 or a word.
  for (const char* bad : {"postgresql://127.0.0.1:1/x?schema=Bad;Name", "postgresql://127.0.0.1:1/x?pool=0",
                          "postgresql://127.0.0.1:1/x?schema=a&pool=many", "postgresql://127.0.0.1:1/x?pool=1001"}) {
    EXPECT_THROW(OpenDatabase(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace mageborn::backend
