#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mageborn::engine {

// What a Korean IME sends while a text is typed: each Hangul syllable grows in the composition
// (initial consonant, then with its vowel, then with its final) and is then committed; any other
// character is committed as it is. A scripted "type" replays these one frame each, so a text
// field meets the same composition it meets on a phone.
class HangulKeystrokes {
 public:
  struct Event {
    bool commit = false;  // committed text, else the composition shown so far
    std::string text;
    bool operator==(const Event&) const = default;
  };

  static std::vector<Event> For(std::string_view utf8);
};

}  // namespace mageborn::engine
