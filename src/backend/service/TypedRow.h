#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The game's typed row JSON: every column is {"S": text} | {"N": "number as text"} |
// {"BOOL": b} | {"M": {...typed}} | {"L": [...typed]}. Internal to the service (heavy header).
namespace mageborn::backend::typed_row {

// A request body: a JSON object, or nullopt when it is not one. Throws ApiError 400 for a
// number the row format cannot keep: an integer literal beyond 64 bits (it would turn into an
// approximate 1e+30), and a literal that overflows or underflows a double (1e400, 1e-400).
std::optional<nlohmann::json> ParseBody(const std::string& text);
// Plain JSON value -> typed value; throws ApiError 400 for null, too deep or too long values.
nlohmann::json FromPlain(const nlohmann::json& value, int depth = 0);
// A number as the row carries it: integral values without a fraction.
std::string NumberText(double value);
bool ValidTableName(const std::string& name);
bool ValidColumnName(const std::string& name);

}  // namespace mageborn::backend::typed_row
