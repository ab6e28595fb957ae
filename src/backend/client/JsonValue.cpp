/*
 * Gives read access to a parsed document through small views. Each view holds a shared pointer to
 * the document and a raw pointer to one node in it, so indexing copies no JSON and a child keeps
 * the whole document alive after its parent is gone. A null node stands for invalid text, a
 * missing key or a wrong type. The readers test for it, so a chain such as json["a"]["b"] ends in
 * null or a fallback when "a" is missing.
 */
#include "backend/client/JsonValue.h"

#include <nlohmann/json.hpp>

namespace mageborn::backend {

// ordered_json keeps members in document order, which callers rely on ("the first value of the
// returned JSON" is the new row id of an insert).
using Json = nlohmann::ordered_json;

// The root is not modified once Parse has returned, which keeps the node pointers held by views
// valid.
struct JsonValue::Doc {
  Json root;
};

namespace {
const Json* Node(const void* p) { return static_cast<const Json*>(p); }
}  // namespace

JsonValue::JsonValue() = default;

JsonValue::JsonValue(std::shared_ptr<const Doc> doc, const void* node) : doc_(std::move(doc)), node_(node) {}

JsonValue JsonValue::Parse(std::string_view text) {
  auto doc = std::make_shared<Doc>();
  doc->root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc->root.is_discarded()) return {};
  // Taken before doc is moved; the move passes on ownership only, and the Doc stays at its
  // address.
  const void* root = &doc->root;
  return JsonValue(std::move(doc), root);
}

bool JsonValue::IsNull() const { return !node_ || Node(node_)->is_null(); }
bool JsonValue::IsObject() const { return node_ && Node(node_)->is_object(); }
bool JsonValue::IsArray() const { return node_ && Node(node_)->is_array(); }
bool JsonValue::IsString() const { return node_ && Node(node_)->is_string(); }
bool JsonValue::IsNumber() const { return node_ && Node(node_)->is_number(); }
bool JsonValue::IsBool() const { return node_ && Node(node_)->is_boolean(); }

// True for a key whose value is null, which IsNull on the looked-up value cannot tell from a
// missing key.
bool JsonValue::Has(std::string_view key) const { return IsObject() && Node(node_)->contains(key); }

JsonValue JsonValue::operator[](std::string_view key) const {
  if (!IsObject()) return {};
  const Json& j = *Node(node_);
  auto it = j.find(key);
  if (it == j.end()) return {};
  return JsonValue(doc_, &*it);
}

JsonValue JsonValue::operator[](std::size_t index) const {
  // The library does not check the index on a const array, so the range test has to come first.
  if (!IsArray() || index >= Node(node_)->size()) return {};
  return JsonValue(doc_, &(*Node(node_))[index]);
}

std::size_t JsonValue::Size() const {
  // The library reports size 1 for strings and numbers, so those are kept out and give 0.
  if (IsArray() || IsObject()) return Node(node_)->size();
  return 0;
}

std::vector<std::string> JsonValue::Keys() const {
  std::vector<std::string> keys;
  if (!IsObject()) return keys;
  for (auto it = Node(node_)->begin(); it != Node(node_)->end(); ++it) keys.push_back(it.key());
  return keys;
}

std::string JsonValue::AsString(std::string_view fallback) const {
  if (IsString()) return Node(node_)->get<std::string>();
  // Numbers and booleans are returned as their JSON text, so an error code sent as 12 reads as
  // "12". Null, arrays and objects give the fallback.
  if (IsNumber() || IsBool()) return Node(node_)->dump();
  return std::string(fallback);
}

std::int64_t JsonValue::AsInt(std::int64_t fallback) const {
  if (!node_) return fallback;
  const Json& j = *Node(node_);
  if (j.is_number_integer()) return j.get<std::int64_t>();
  // The fraction is cut off towards zero: 3.9 gives 3 and -3.9 gives -3.
  if (j.is_number_float()) return static_cast<std::int64_t>(j.get<double>());
  if (j.is_string()) {
    try {
      // Reads the leading number, so "42abc" gives 42; text without one, or out of range, throws
      // and ends in the fallback.
      return std::stoll(j.get<std::string>());
    } catch (...) {
      return fallback;
    }
  }
  return fallback;
}

double JsonValue::AsDouble(double fallback) const {
  if (!node_) return fallback;
  const Json& j = *Node(node_);
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    try {
      return std::stod(j.get<std::string>());
    } catch (...) {
      return fallback;
    }
  }
  return fallback;
}

bool JsonValue::AsBool(bool fallback) const {
  // Only a JSON boolean counts: 1 and "true" both give the fallback.
  if (IsBool()) return Node(node_)->get<bool>();
  return fallback;
}

std::string JsonValue::Dump() const { return node_ ? Node(node_)->dump() : "null"; }

}  // namespace mageborn::backend
