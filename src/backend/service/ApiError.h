#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace mageborn::backend {

// A refusal with the status and error code the caller gets; thrown inside a write it also
// undoes everything that write did.
class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string code, const std::string& message)
      : std::runtime_error(message), status(status), code(std::move(code)) {}
  int status;
  std::string code;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string extraJson;  // members added to the error body, e.g. "\"category\":12"
};

}  // namespace mageborn::backend
