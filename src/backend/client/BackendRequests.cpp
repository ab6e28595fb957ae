/*
 * Builds an ApiRequest for each service route and sends nothing itself. The public functions hand
 * a verb, a path and, where the route needs one, a JSON body or a query string to Make. Functions
 * that take JSON text pass it through ParseOr first, so it is nested in the body as a value and
 * not quoted as one long string. No bearer token or remote address is set here, so whoever sends
 * the request fills those in, as InProcessChatConnection does. There is no shared state, so calls
 * need no order or locking.
 */
#include "backend/client/BackendRequests.h"

#include <nlohmann/json.hpp>

namespace mageborn::backend::requests {

using Json = nlohmann::ordered_json;

namespace {
// Body comes before query, so a route with a query and no body passes {} in third place, as
// RankingTop does.
ApiRequest Make(const char* method, std::string path, std::string body = {}, std::string query = {}) {
  ApiRequest r;
  r.method = method;
  r.path = std::move(path);
  r.body = std::move(body);
  r.query = std::move(query);
  return r;
}

// A JSON text argument that does not parse is sent as-is: the service answers 400 for it,
// which is the clear error the caller should see.
Json ParseOr(const std::string& text, Json fallback) {
  // Empty text means the caller has nothing to add, so it yields the fallback and is not treated
  // as malformed JSON.
  if (text.empty()) return fallback;
  // The final false turns off parse exceptions; bad text comes back as a discarded value, which
  // the next line tests.
  Json j = Json::parse(text, nullptr, false);
  return j.is_discarded() ? Json(text) : j;
}

std::string ColumnsBody(const std::string& columnsJson) {
  // For example {"Level":5} gives {"columns":{"Level":5}}, and empty text gives {"columns":{}}.
  return Json{{"columns", ParseOr(columnsJson, Json::object())}}.dump();
}
}  // namespace

// The library does the escaping: the text a"b comes out as "a\"b". Text that is not valid UTF-8
// makes dump throw.
std::string JsonString(const std::string& text) { return Json(text).dump(); }

ApiRequest Version() { return Make("GET", "/v1/version"); }
ApiRequest UtcTime() { return Make("GET", "/v1/time"); }
ApiRequest SignUp(const std::string& customId, const std::string& password) {
  return Make("POST", "/v1/accounts/signup", Json{{"customId", customId}, {"password", password}}.dump());
}
ApiRequest Login(const std::string& customId, const std::string& password) {
  return Make("POST", "/v1/accounts/login", Json{{"customId", customId}, {"password", password}}.dump());
}
ApiRequest Refresh(const std::string& refreshToken) {
  return Make("POST", "/v1/accounts/refresh", Json{{"refreshToken", refreshToken}}.dump());
}
ApiRequest Logout() { return Make("POST", "/v1/accounts/logout"); }
ApiRequest UserInfo() { return Make("GET", "/v1/account"); }
ApiRequest UpdateNickname(const std::string& nickname) {
  return Make("PUT", "/v1/account/nickname", Json{{"nickname", nickname}}.dump());
}
ApiRequest PushToken(const std::string& token, const std::string& platform) {
  Json body{{"token", token}};
  // An empty platform leaves the key out of the body altogether, so the service sees it as absent
  // and not as an empty string.
  if (!platform.empty()) body["platform"] = platform;
  return Make("PUT", "/v1/push-token", body.dump());
}
ApiRequest MyRows(const std::string& table) { return Make("GET", "/v1/tables/" + table + "/mine"); }
ApiRequest Insert(const std::string& table, const std::string& columnsJson) {
  return Make("POST", "/v1/tables/" + table, ColumnsBody(columnsJson));
}
ApiRequest Update(const std::string& table, const std::string& inDate, const std::string& columnsJson) {
  return Make("PUT", "/v1/tables/" + table + "/rows/" + inDate, ColumnsBody(columnsJson));
}
ApiRequest Transaction(const std::vector<TransactionOp>& ops) {
  Json list = Json::array();
  for (const auto& op : ops) {
    // Operations keep the order of the vector. Each columns text is parsed separately, so a
    // malformed one travels as a string without changing its neighbours.
    list.push_back(
        Json{{"table", op.table}, {"inDate", op.inDate}, {"columns", ParseOr(op.columnsJson, Json::object())}});
  }
  return Make("POST", "/v1/transactions", Json{{"ops", list}}.dump());
}
ApiRequest RankingScore(const std::string& rankingId, const std::string& inDate, const std::string& columnsJson) {
  return Make("PUT", "/v1/rankings/" + rankingId + "/score",
              Json{{"inDate", inDate}, {"columns", ParseOr(columnsJson, Json::object())}}.dump());
}
ApiRequest RankingTop(const std::string& rankingId, int limit) {
  return Make("GET", "/v1/rankings/" + rankingId, {}, "limit=" + std::to_string(limit));
}
ApiRequest RankingMine(const std::string& rankingId) { return Make("GET", "/v1/rankings/" + rankingId + "/mine"); }
ApiRequest Mail() { return Make("GET", "/v1/mail"); }
ApiRequest ReceiveMail(const std::string& inDate) { return Make("POST", "/v1/mail/" + inDate + "/receive"); }
ApiRequest RedeemCoupon(const std::string& code) {
  return Make("POST", "/v1/coupons/redeem", Json{{"code", code}}.dump());
}
ApiRequest DeliverPurchase(const std::string& payload, const std::string& signature) {
  // Nested brace lists whose entries are all pairs starting with a string become objects, giving
  // {"receipt":{"payload":...,"signature":...}}.
  return Make("POST", "/v1/purchases", Json{{"receipt", {{"payload", payload}, {"signature", signature}}}}.dump());
}
ApiRequest MyPurchases() { return Make("GET", "/v1/purchases/mine"); }
ApiRequest ChatChannels(const std::string& group) {
  std::string safe;
  // Replacing other characters keeps separators such as & and = out of the query: "a b&c" becomes
  // "a_b_c". The cast is needed because isalnum is undefined for negative char values.
  for (char c : group) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  return Make("GET", "/v1/chat/channels", {}, "group=" + safe);
}
ApiRequest ChatJoin() { return Make("POST", "/v1/chat/join", Json{{"channel", "public"}}.dump()); }
ApiRequest ChatSend(const std::string& text) { return Make("POST", "/v1/chat/messages", Json{{"text", text}}.dump()); }
ApiRequest ChatFilter(bool enabled) { return Make("POST", "/v1/chat/filter", Json{{"enabled", enabled}}.dump()); }
ApiRequest ChatMessagesAfter(long long afterId) {
  // Zero is a real position and gives "after=0"; a negative id gives no query at all.
  return Make("GET", "/v1/chat/messages", {}, afterId < 0 ? std::string() : "after=" + std::to_string(afterId));
}
ApiRequest GameLog(const std::string& type, const std::string& fieldsJson) {
  return Make("POST", "/v1/logs", Json{{"type", type}, {"fields", ParseOr(fieldsJson, Json::object())}}.dump());
}

}  // namespace mageborn::backend::requests
