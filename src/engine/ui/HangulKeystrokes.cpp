/*
 * Turns a text into the composition and commit events that typing it would cause. For decodes one
 * character at a time; precomposed Hangul syllables are split by arithmetic on their code point,
 * and everything else becomes a single commit.
 */
#include "engine/ui/HangulKeystrokes.h"

#include "engine/render/Utf8.h"
#include "engine/ui/Utf8Edit.h"

namespace mageborn::engine {

namespace {

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr int kVowels = 21;
constexpr int kFinals = 28;
// The initial consonants in syllable order, as the standalone letters an IME shows first.
constexpr char32_t kInitialLetters[19] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                          0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                          0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

std::string Encode(char32_t c) {
  std::string out;
  Utf8Edit::Append(out, c);
  return out;
}

}  // namespace

std::vector<HangulKeystrokes::Event> HangulKeystrokes::For(std::string_view utf8) {
  std::vector<Event> events;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = utf8::Next(utf8, i);
    if (c < kFirstSyllable || c > kLastSyllable) {
      events.push_back({true, Encode(c)});
      continue;
    }
    const int index = static_cast<int>(c - kFirstSyllable);
    // Finals vary fastest in the code, then vowels, then initials. For U+D55C the index is 10588,
    // so initial is 10588 / 588 = 18 and final is 10588 % 28 = 4, which makes the open syllable
    // U+D558.
    const int initial = index / (kVowels * kFinals);
    const int final = index % kFinals;
    const char32_t open = c - static_cast<char32_t>(final);  // the syllable without its final
    events.push_back({false, Encode(kInitialLetters[initial])});
    events.push_back({false, Encode(open)});
    // Without a final the open syllable is already the whole one, so a second identical
    // composition is skipped.
    if (final != 0) events.push_back({false, Encode(c)});
    events.push_back({true, Encode(c)});
  }
  return events;
}

}  // namespace mageborn::engine
