#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mageborn::backend {

// Read-only view into parsed JSON, so game code can read results without pulling the JSON
// library into every file. Missing keys and wrong types read as null/defaults, never throw.
class JsonValue {
 public:
  JsonValue();                                    // null
  static JsonValue Parse(std::string_view text);  // invalid text gives null

  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsBool() const;

  bool Has(std::string_view key) const;
  JsonValue operator[](std::string_view key) const;
  JsonValue operator[](std::size_t index) const;
  std::size_t Size() const;               // elements of an array or members of an object
  std::vector<std::string> Keys() const;  // object members in document order

  std::string AsString(std::string_view fallback = {}) const;
  std::int64_t AsInt(std::int64_t fallback = 0) const;
  double AsDouble(double fallback = 0.0) const;
  bool AsBool(bool fallback = false) const;

  std::string Dump() const;  // compact JSON text; "null" for null

 private:
  struct Doc;
  JsonValue(std::shared_ptr<const Doc> doc, const void* node);
  std::shared_ptr<const Doc> doc_;
  const void* node_ = nullptr;
};

}  // namespace mageborn::backend
