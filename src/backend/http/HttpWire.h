#pragma once

#include <optional>
#include <string>
#include <string_view>

// Small pieces of the HTTP face that need no networking headers.
namespace mageborn::backend::wire {

// The token of an "Authorization: Bearer ..." header value; empty when there is none.
std::string BearerFrom(std::string_view authorization);
// The raw value of one name=value pair of a query string; empty when absent.
std::string QueryParam(std::string_view query, std::string_view name);
// Paths arrive percent-encoded; the service sees them decoded, as the in-process transport
// hands them over. nullopt for a broken escape.
std::optional<std::string> DecodePath(std::string_view in);
// True when no secret is set, or `given` is it; compares in time independent of the contents.
bool SameSecret(std::string_view given, std::string_view secret);
// The service's error body shape, for answers the HTTP layer gives itself.
std::string ErrorBody(std::string_view code, std::string_view message);

}  // namespace mageborn::backend::wire
