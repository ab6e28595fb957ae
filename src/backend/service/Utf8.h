#pragma once

#include <string_view>
#include <vector>

// Strict UTF-8 checks for what players send: the PostgreSQL store refuses overlong forms,
// surrogates and NUL bytes, so the service refuses them first and answers 400 on every store.
namespace mageborn::backend::utf8 {

// False for a broken, overlong or surrogate sequence; appends the code points when `out` is set.
bool Decode(std::string_view text, std::vector<char32_t>* out = nullptr);
// Valid UTF-8 without control characters (C0, DEL, C1): ids, names, keys, path segments.
bool CleanId(std::string_view text);
// Valid UTF-8 without NUL or control characters other than tab and line breaks: free text.
bool CleanText(std::string_view text);

}  // namespace mageborn::backend::utf8
