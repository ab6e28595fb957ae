/*
 * Delivers store purchases into a player's rows and reports what an account has bought. Deliver
 * checks the receipt's signature and account, finds the product, and then does the rest inside one
 * store write: look for an earlier delivery, check the purchase limit, apply the grants to the
 * locked rows, save them and record the transaction. Failures leave as ApiError with an HTTP
 * status. PeriodStart sets where the limit's count begins, and Answer builds the reply for both a
 * first delivery and a repeated one.
 */
#include "backend/service/PurchaseDesk.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "backend/service/ApiError.h"
#include "backend/service/TypedRow.h"
#include "backend/store/Store.h"

namespace mageborn::backend {
namespace {

using nlohmann::json;

constexpr std::int64_t kDayMs = 86'400'000;
constexpr size_t kMaxPayload = 4096;

// Rounds towards minus infinity where C++ division rounds towards zero, so a time of -1 ms falls
// on day -1 and not on day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Day number of the first of the month holding day `days` (days since 1970-01-01).
std::int64_t FirstOfMonth(std::int64_t days) {
  // Civil date from a day count, in 400-year eras of 146097 days starting on 0000-03-01.
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  // Day within the era, 0 to 146096; the year of the era and the day of the year below are derived
  // from it.
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, which puts the leap day at the end of the year. For day 45
  // (1970-02-15) doy is 351, mp is 11 and dayOfMonth is 14, so the result is 31, the first of
  // February.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t dayOfMonth = doy - (153 * mp + 2) / 5;  // 0-based
  return days - dayOfMonth;
}

// Keeps empty fields, so "1,,3" gives three and joining them again restores the text. Empty text
// gives one empty field.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

[[noreturn]] void Undeliverable(const std::string& why) { throw ApiError(409, "DeliveryFailed", why); }

double NumberOf(const json& typed, const std::string& column) {
  if (!typed.is_object() || !typed.contains("N") || !typed["N"].is_string()) Undeliverable(column + " is not a number");
  try {
    return std::stod(typed["N"].get<std::string>());
  } catch (const std::exception&) {
    Undeliverable(column + " is not a number");
  }
}

// Applies one grant to a row's typed data.
void Apply(json& data, const PurchaseGrant& g) {
  auto it = data.find(g.column);
  if (it == data.end()) Undeliverable("no column " + g.table + "." + g.column);
  // A zero separator means the whole column is one number; otherwise the grant changes a single
  // field of a delimited text. With ',' as separator, field 1 and amount 3, "1,5,9" becomes
  // "1,8,9".
  if (g.separator == 0) {
    *it = json{{"N", typed_row::NumberText(NumberOf(*it, g.column) + g.amount)}};
    return;
  }
  if (!it->is_object() || !it->contains("S") || !(*it)["S"].is_string()) Undeliverable(g.column + " is not text");
  std::vector<std::string> fields = Split((*it)["S"].get<std::string>(), g.separator);
  if (g.field < 0 || static_cast<size_t>(g.field) >= fields.size()) Undeliverable(g.column + " has no such field");
  std::string& field = fields[static_cast<size_t>(g.field)];
  if (g.set) {
    field = g.value;
  } else {
    try {
      size_t used = 0;
      long long v = std::stoll(field, &used);
      // stoll stops at the first character it cannot use, so a field like "12x" is caught by
      // comparing lengths. An out-of-range number throws and ends in the same error.
      if (used != field.size()) throw std::invalid_argument(field);
      field = std::to_string(v + static_cast<long long>(g.amount));
    } catch (const std::exception&) {
      Undeliverable(g.column + " field is not a number");
    }
  }
  std::string joined;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) joined += g.separator;
    joined += fields[i];
  }
  *it = json{{"S", joined}};
}

// The one row of `table` the player owns, locked for the rest of the write.
RowRecord OwnRow(Store& store, SqlSession& s, std::int64_t accountId, const std::string& table) {
  auto rows = store.Rows(s, accountId, table);
  if (rows.empty()) Undeliverable("no " + table + " row");
  // The list read above only supplies the row's key. The row is fetched again under the lock, and
  // it may be gone by then, hence the second check.
  auto locked = store.RowForUpdate(s, rows.front().inDate);
  if (!locked) Undeliverable("no " + table + " row");
  return *locked;
}

}  // namespace

PurchaseDesk::PurchaseDesk(Store& store, const ServiceConfig& config)
    : store_(store), dayOffsetMinutes_(config.purchaseDayOffsetMinutes) {
  // Grant names are checked at construction, so a bad product configuration stops startup instead
  // of failing a buyer later. If two products share an id, the later one replaces the earlier.
  for (const auto& p : config.products) {
    for (const auto& g : p.grants) {
      if (!typed_row::ValidTableName(g.table) || !typed_row::ValidColumnName(g.column)) {
        throw std::invalid_argument("bad purchase grant of product " + p.id);
      }
    }
    products_[p.id] = p;
  }
  // Without a key there is no verifier and Deliver answers 503, while Owned keeps working.
  if (!config.storePublicKey.empty()) verifier_ = std::make_unique<ReceiptVerifier>(config.storePublicKey);
}

const ProductConfig* PurchaseDesk::Product(const std::string& id) const {
  auto it = products_.find(id);
  return it == products_.end() ? nullptr : &it->second;
}

std::int64_t PurchaseDesk::PeriodStart(PurchasePeriod period, std::int64_t now, int dayOffsetMinutes) {
  // Days begin at local midnight: with an offset of 540 minutes, now = 0 lies in a day that began
  // at -32400000, which is 15:00 UTC the day before.
  const std::int64_t offset = std::int64_t{dayOffsetMinutes} * 60'000;
  const std::int64_t day = FloorDiv(now + offset, kDayMs);
  switch (period) {
    case PurchasePeriod::Day:
      return day * kDayMs - offset;
    // The double modulo keeps the weekday non-negative before 1970: day 0 goes back 3 days to -3,
    // and day -4, a Sunday, goes back 6 to -10.
    case PurchasePeriod::Week:
      // 1970-01-01 was a Thursday: three days after a Monday.
      return (day - ((day + 3) % 7 + 7) % 7) * kDayMs - offset;
    case PurchasePeriod::Month:
      return FirstOfMonth(day) * kDayMs - offset;
    case PurchasePeriod::AllTime:
      break;
  }
  // The lowest possible time puts every purchase inside the period.
  return std::numeric_limits<std::int64_t>::min();
}

json PurchaseDesk::Answer(const ProductConfig& product, const std::string& transactionId,
                          const std::map<std::string, json>& rows) const {
  json items = json::array();
  for (const auto& g : product.grants) {
    // A negative itemType marks a grant that changes a row but is not listed as an item to the
    // client.
    if (g.itemType >= 0) items.push_back({{"itemType", g.itemType}, {"amount", g.amount}});
  }
  json written = json::array();
  for (const auto& [table, row] : rows) {
    json columns = json::object();
    for (const auto& g : product.grants) {
      if (g.table == table && row["data"].contains(g.column)) columns[g.column] = row["data"][g.column];
    }
    written.push_back({{"table", table}, {"inDate", row["inDate"]}, {"columns", columns}});
  }
  return {{"productId", product.id}, {"transactionId", transactionId}, {"items", items}, {"rows", written}};
}

json PurchaseDesk::Deliver(const AccountRecord& me, const json& body, std::int64_t now) {
  if (!verifier_) throw ApiError(503, "PurchasesUnavailable", "no store key configured");
  auto receipt = body.find("receipt");
  if (receipt == body.end() || !receipt->is_object()) throw ApiError(400, "InvalidParameter", "receipt missing");
  auto payload = receipt->find("payload");
  auto signature = receipt->find("signature");
  if (payload == receipt->end() || !payload->is_string() || signature == receipt->end() || !signature->is_string() ||
      payload->get_ref<const std::string&>().size() > kMaxPayload) {
    throw ApiError(400, "InvalidParameter", "receipt needs a payload and a signature");
  }
  const std::string& payloadText = payload->get_ref<const std::string&>();
  auto claims = verifier_->Verify(payloadText, signature->get<std::string>());
  if (!claims) throw ApiError(403, "InvalidReceipt", "the receipt's signature does not hold");
  // The account comes from the signed claims, so a valid receipt cannot be redeemed by another
  // player.
  if (claims->account != me.inDate) throw ApiError(403, "ReceiptAccountMismatch", "the receipt is another account's");
  const ProductConfig* product = Product(claims->productId);
  if (product == nullptr) throw ApiError(404, "UnknownProduct", "no such product " + claims->productId);

  json answer;
  store_.Write([&](SqlSession& s) {
    std::map<std::string, json> rows;  // table -> {"inDate","data"}
    // Loads and locks each table's row once. Grants on the same table must share this copy, or a
    // later one would overwrite what an earlier one changed. std::map keeps the returned
    // references valid as tables are added.
    auto rowOf = [&](const std::string& table) -> json& {
      auto it = rows.find(table);
      if (it != rows.end()) return it->second;
      RowRecord r = OwnRow(store_, s, me.id, table);
      return rows[table] = json{{"inDate", r.inDate}, {"data", json::parse(r.data)}};
    };
    // Comes before the limit check, so a repeated receipt is answered as already delivered even
    // when that purchase used up the limit.
    if (auto earlier = store_.Purchase(s, claims->transactionId)) {
      if (earlier->accountId != me.id) throw ApiError(409, "ReceiptUsed", "the transaction was delivered elsewhere");
      // The buyer missed the first answer: it is told the items again, each with whether its
      // column has been written since (a copy loaded later holds the item only when it was not);
      // nothing is written.
      for (const auto& g : product->grants) rowOf(g.table);
      json written = json::parse(earlier->written, nullptr, false);
      json told = Answer(*product, claims->transactionId, rows);
      size_t item = 0;
      for (const auto& g : product->grants) {
        if (g.itemType < 0) continue;
        const json& now = rows[g.table]["data"];
        // A recorded value that is missing or unreadable counts as overwritten.
        bool same = written.is_object() && written.contains(g.table) && written[g.table].contains(g.column) &&
                    now.contains(g.column) && now[g.column] == written[g.table][g.column];
        // The index advances only for grants with an item, matching the filter and order Answer
        // used to build the list.
        told["items"][item++]["overwritten"] = !same;
      }
      ApiError e(409, "AlreadyDelivered", "the transaction was delivered before");
      std::string members = told.dump();
      // Drops the outer braces, leaving bare members for the error's extra JSON.
      e.extraJson = members.substr(1, members.size() - 2);
      throw e;
    }
    // A limit of zero or less means unlimited purchases.
    if (product->limit > 0 &&
        store_.PurchaseCount(s, me.id, product->id, PeriodStart(product->period, now, dayOffsetMinutes_)) >=
            product->limit) {
      throw ApiError(409, "PurchaseLimitReached", "no more purchases of " + product->id + " in this period");
    }
    // Every grant is applied in memory before the first row is saved, so one that cannot be
    // delivered throws before any update.
    for (const auto& g : product->grants) Apply(rowOf(g.table)["data"], g);
    for (const auto& [table, row] : rows) {
      store_.UpdateRow(s, row["inDate"].get<std::string>(), row["data"].dump(), now);
    }
    json written = json::object();
    // Records the column values as they stand after all grants; a repeated delivery compares the
    // current row with these.
    for (const auto& g : product->grants) written[g.table][g.column] = rows[g.table]["data"][g.column];
    // Covers a transaction id that was recorded after the lookup above found none.
    if (!store_.InsertPurchase(s, {claims->transactionId, me.id, product->id, payloadText, written.dump(), now})) {
      throw ApiError(409, "AlreadyDelivered", "the transaction was delivered before");
    }
    answer = Answer(*product, claims->transactionId, rows);
  });
  return answer;
}

json PurchaseDesk::Owned(const AccountRecord& me) {
  // Starts as an object so that an account without purchases gets {} and not null.
  json products = json::object();
  store_.Read([&](SqlSession& s) {
    for (const auto& [id, count] : store_.PurchaseCounts(s, me.id)) products[id] = count;
  });
  return {{"products", products}};
}

}  // namespace mageborn::backend
