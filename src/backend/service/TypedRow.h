#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The game's typed row JSON: every column is {"S": text} | {"N": "number as text"} |
// {"BOOL": b} | {"M": {...typed}} | {"L": [...typed]}. Internal to the service (heavy header).
namespace mageborn::backend::typed_row {

// Plain JSON value -> typed value; throws ApiError 400 for null, too deep or too long values.
nlohmann::json FromPlain(const nlohmann::json& value, int depth = 0);
// A number as the row carries it: integral values without a fraction.
std::string NumberText(double value);
bool ValidTableName(const std::string& name);
bool ValidColumnName(const std::string& name);

}  // namespace mageborn::backend::typed_row
