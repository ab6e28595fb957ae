#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mageborn {

// An ordered set of (column, value) pairs for one row write. Floats keep their shortest text so
// 0.1f is stored as 0.1, not as the double nearest to the float.
class ColumnParams {
 public:
  using Value = std::variant<std::int64_t, double, float, std::string, std::vector<int>>;

  // Adds the column, or replaces its value when it is already in the set.
  void Add(const std::string& column, Value value);
  bool Has(const std::string& column) const;
  const Value* Find(const std::string& column) const;
  bool Empty() const { return items_.empty(); }
  std::size_t Size() const { return items_.size(); }
  const std::vector<std::pair<std::string, Value>>& Items() const { return items_; }

  // The JSON object text the back-end expects for "columns".
  std::string ToJson() const;

 private:
  std::vector<std::pair<std::string, Value>> items_;
};

}  // namespace mageborn
