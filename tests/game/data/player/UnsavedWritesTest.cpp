#include <gtest/gtest.h>

#include "game/data/player/UnsavedWrites.h"

namespace mageborn {
namespace {

// Answers arrive in the order of their writes through the queue, but a synchronous write (the
// quit save, a version-up save) can be answered between a queued write and its answer.
TEST(UnsavedWritesTest, OnlyTheNewestAnswerPerColumnCounts) {
  UnsavedWrites u;
  const auto older = u.Issue();
  const auto newer = u.Issue();
  EXPECT_FALSE(u.Answer(newer, "Goods", "r1", R"({"Gold":{"N":"20"}})", false));
  // A late failure of the older write never brings its gold back; its other column is pending.
  EXPECT_TRUE(u.Answer(older, "Goods", "r1", R"({"Gold":{"N":"10"},"Ticket":{"N":"1"}})", true));
  ASSERT_EQ(u.Rows().size(), 1u);
  EXPECT_EQ(u.Rows()[0].columnsJson, R"({"Ticket":{"N":"1"}})");

  // Rows are kept apart; a later success clears only the columns it wrote.
  EXPECT_FALSE(u.Answer(u.Issue(), "Growth", "r2", R"({"Exp":{"N":"5"}})", true));
  EXPECT_FALSE(u.Answer(u.Issue(), "Goods", "r1", R"({"Ticket":{"N":"2"}})", false));
  ASSERT_EQ(u.Rows().size(), 1u);
  EXPECT_EQ(u.Rows()[0].table, "Growth");
  EXPECT_EQ(u.Rows()[0].columnsJson, R"({"Exp":{"N":"5"}})");
  EXPECT_TRUE(u.Answer(u.Issue(), "Growth", "r2", R"({"Exp":{"N":"6"}})", false));
  EXPECT_TRUE(u.Empty());
}

TEST(UnsavedWritesTest, OnlyFailuresThatMayPassAreSentAgain) {
  for (int status : {0, 401, 408, 429, 500, 503}) EXPECT_TRUE(UnsavedWrites::WorthRetrying(status)) << status;
  for (int status : {400, 403, 404, 409, 413}) EXPECT_FALSE(UnsavedWrites::WorthRetrying(status)) << status;
}

}  // namespace
}  // namespace mageborn
