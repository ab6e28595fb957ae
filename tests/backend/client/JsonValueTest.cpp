/*
 * Checks how the client reads server answers: JsonValue must give nulls or defaults instead of
 * failing on bad input, and BackendResult must turn a raw response into status, error code,
 * message and retry delay.
 */
#include <gtest/gtest.h>

#include "backend/client/BackendResult.h"
#include "backend/client/JsonValue.h"

namespace mageborn::backend {
namespace {

TEST(JsonValue, ReadsTypedRowsAndToleratesMissingOrWrongTypes) {
  auto j = JsonValue::Parse(R"({"rows":[{"inDate":{"S":"r1"},"Gold":{"N":"1200"},"ratio":{"N":"0.5"}}],"x":null})");
  JsonValue row = j["rows"][0];
  EXPECT_EQ(row["inDate"]["S"].AsString(), "r1");
  EXPECT_EQ(row["Gold"]["N"].AsInt(), 1200);
  EXPECT_DOUBLE_EQ(row["ratio"]["N"].AsDouble(), 0.5);
  // Keys come in document order; sorted, "Gold" would be first.
  EXPECT_EQ(row.Keys(), (std::vector<std::string>{"inDate", "Gold", "ratio"}));
  EXPECT_TRUE(j["rows"][5].IsNull());
  EXPECT_TRUE(j["x"].IsNull());
  // Looking up a key in a null value gives null again, so chains need no checks and end in the
  // caller's default.
  EXPECT_EQ(j["missing"]["deeper"].AsInt(-1), -1);
  EXPECT_EQ(row["inDate"]["S"].AsInt(7), 7);
  EXPECT_TRUE(JsonValue::Parse("{broken").IsNull());
}

TEST(BackendResult, CarriesStatusErrorCodeMessageAndRetryDelay) {
  auto r = BackendResult::FromResponse({429, R"({"errorCode":"12","message":"slow down"})", {{"Retry-After", "3"}}});
  EXPECT_FALSE(r.IsSuccess());
  EXPECT_EQ(r.GetStatusCode(), "429");
  EXPECT_EQ(r.GetErrorCode(), "12");
  EXPECT_EQ(r.GetMessage(), "slow down");
  EXPECT_EQ(r.GetRetryAfterSeconds(), 3);
  auto ok = BackendResult::FromResponse({201, R"({"inDate":"abc"})", {}});
  EXPECT_TRUE(ok.IsSuccess());
  EXPECT_EQ(ok.GetJson()[ok.GetJson().Keys()[0]].AsString(), "abc");
  // Status 0 stands for no HTTP answer, and the plain text body becomes the message.
  auto down = BackendResult::FromResponse({0, "connection refused", {}});
  EXPECT_FALSE(down.IsSuccess());
  EXPECT_EQ(down.GetErrorCode(), "NetworkError");
  EXPECT_EQ(down.GetMessage(), "connection refused");
}

}  // namespace
}  // namespace mageborn::backend
