/*
 * Turns the text of a play script into a list of steps, one per line, or into an error that names
 * the line. Load reads a file and passes its text to Parse, which drops comments and blank lines
 * and gives the rest to ParseLine. That looks the first word up in kSteps and checks the arguments
 * by the step's kind, using ReadArgument for texts and SplitNear and SplitSeconds for the optional
 * parts. Nothing is run here, and the first error ends the parse without a partial script.
 */
#include "game/script/PlayScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/KeyNames.h"

namespace mageborn {

namespace {

using Kind = PlayStep::Kind;

// Parsing, NameOf and the list in the unknown-step message all read this table. Names are lower
// case because ParseLine lowers the word before the search. A new kind needs a row here, a larger
// array size and a case in ParseLine.
constexpr std::array<std::pair<std::string_view, Kind>, 16> kSteps = {{
    {"wait", Kind::Wait},
    {"until", Kind::Until},
    {"until-not", Kind::UntilNot},
    {"tap", Kind::Tap},
    {"tap-at", Kind::TapAt},
    {"hold", Kind::Hold},
    {"swipe", Kind::Swipe},
    {"type", Kind::Type},
    {"key", Kind::Key},
    {"expect", Kind::Expect},
    {"expect-not", Kind::ExpectNot},
    {"screenshot", Kind::Screenshot},
    {"dump", Kind::Dump},
    {"report", Kind::Report},
    {"auto", Kind::Auto},
    {"quit", Kind::Quit},
}};

// The casts matter for UTF-8 text: its bytes can be negative as char, which isspace does not
// accept.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())) != 0) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())) != 0) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The line without its comment: a '#' outside double quotes starts one.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // An escaped character inside quotes is skipped, so \" does not close the text. In tap "a\"#b"
    // # note, the first # is kept and the second starts the comment.
    if (line[i] == '\\' && quoted && i + 1 < line.size()) {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

// The whole text must be a finite number: "1.5" passes, while "3s", "inf" and an empty text give
// nothing. The copy is there because strtod needs a terminated string.
std::optional<double> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A step's argument: a text (quoted, or the rest of the line) and, for steps that take one, a
// number of seconds after it.
struct Argument {
  std::string text;
  std::string after;  // what follows a quoted text
  bool quoted = false;
};

// Unquoted text is taken as it stands, backslashes included. In quoted text a backslash is dropped
// and the next character kept: "a\"b" 5 gives the text a"b with 5 in after. An empty text is no
// error here; the callers decide.
std::optional<Argument> ReadArgument(std::string_view rest, std::string& error) {
  Argument a;
  rest = Trim(rest);
  if (rest.empty() || rest.front() != '"') {
    a.text = std::string(rest);
    return a;
  }
  a.quoted = true;
  size_t i = 1;
  for (; i < rest.size() && rest[i] != '"'; ++i) {
    if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
    a.text += rest[i];
  }
  if (i >= rest.size()) {
    error = "a quoted text is not closed";
    return std::nullopt;
  }
  a.after = std::string(Trim(rest.substr(i + 1)));
  return a;
}

// Splits "TEXT 12" into the text and its trailing seconds; a text alone keeps its last word.
void SplitSeconds(Argument& a, std::optional<double>& seconds) {
  if (a.quoted) {
    // Words that are no number leave seconds unset but stay in after, so that ParseLine can quote
    // them in its message.
    if (!a.after.empty()) seconds = Number(a.after);
    return;
  }
  const size_t space = a.text.find_last_of(" \t");
  if (space == std::string::npos) return;
  // Stage 12 becomes the text Stage and 12 seconds, while Stage one stays whole. A lone 12 has no
  // space before it and was already left as a text.
  if (auto n = Number(Trim(std::string_view(a.text).substr(space + 1)))) {
    seconds = n;
    a.text = std::string(Trim(std::string_view(a.text).substr(0, space)));
  }
}

// "TEXT @ NEAR": the part after a " @ " outside quotes names a text beside the widget.
bool SplitNear(std::string_view rest, std::string_view& main, std::string_view& nearRest) {
  // The caller has trimmed the line, so an @ at its start has no space before it and the search
  // below would miss it. The empty main part makes the caller report the missing text.
  if (rest.starts_with("@ ") || rest == "@") {
    main = {};
    nearRest = Trim(rest.substr(1));
    return true;
  }
  bool quoted = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '\\' && quoted) {
      ++i;
    } else if (rest[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && (rest.substr(i).starts_with(" @ ") || rest.substr(i) == " @")) {
      // The first separator wins: OK @ Shop @ 2 gives OK and Shop @ 2. Without spaces around it,
      // as in a@b, the sign is part of the text.
      main = Trim(rest.substr(0, i));
      nearRest = Trim(rest.substr(i + 2));
      return true;
    }
  }
  main = rest;
  nearRest = {};
  return false;
}

std::string KnownSteps() {
  std::string out;
  for (const auto& [name, kind] : kSteps) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

// Returns an empty string on success and otherwise the reason. A failed step may be half filled;
// Parse throws it away.
std::string ParseLine(std::string_view line, PlayStep& step) {
  const size_t space = line.find_first_of(" \t");
  const std::string name = Lower(line.substr(0, space));
  const std::string_view rest = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1));
  const auto known = std::find_if(kSteps.begin(), kSteps.end(), [&](const auto& s) { return s.first == name; });
  if (known == kSteps.end()) return "unknown step '" + name + "' (steps: " + KnownSteps() + ")";
  step.kind = known->second;

  std::string error;
  // For steps that take one text and nothing else. A number at the end of an unquoted text belongs
  // to it: expect Level 5 looks for Level 5.
  auto needText = [&](const char* what) -> std::string {
    auto a = ReadArgument(rest, error);
    if (!a) return error;
    if (a->text.empty()) return name + " needs " + what;
    if (!a->after.empty()) return "unexpected '" + a->after + "' after the quoted text";
    step.text = a->text;
    return {};
  };

  switch (step.kind) {
    case Kind::Wait: {
      auto s = Number(rest);
      if (rest.empty()) return "wait needs SECONDS";
      if (!s || *s < 0) return "wait needs SECONDS as a number of at least 0, not '" + std::string(rest) + "'";
      step.seconds = *s;
      return {};
    }
    case Kind::Until:
    case Kind::UntilNot:
    case Kind::Hold: {
      std::string_view main = rest;
      std::string_view nearRest;
      // SplitNear is tried for hold alone; in until and until-not an @ stays part of the text.
      const bool hasNear = step.kind == Kind::Hold && SplitNear(rest, main, nearRest);
      auto a = ReadArgument(main, error);
      if (!a) return error;
      std::optional<double> seconds;
      if (hasNear) {
        auto n = ReadArgument(nearRest, error);
        if (!n) return error;
        // With a NEAR text the seconds stand at the end of that part: hold A @ B 2 gives the text
        // A, near B and 2 seconds.
        SplitSeconds(*n, seconds);
        if (n->text.empty()) return "hold TEXT @ NEAR SECONDS needs the NEAR text";
        step.near = n->text;
        if (!a->after.empty()) return "unexpected '" + a->after + "' after the quoted text";
      } else {
        SplitSeconds(*a, seconds);
      }
      if (a->quoted && !a->after.empty() && !seconds) return "'" + a->after + "' is not a number of seconds";
      if (a->text.empty()) return name + " needs TEXT";
      step.text = a->text;
      if (step.kind == Kind::Hold && !seconds) return "hold needs TEXT and SECONDS";
      // Unquoted, until Stage 0 reads as a wait of zero seconds, so the message suggests until
      // "Stage 0" instead.
      if (seconds && *seconds <= 0) {
        return name + " needs SECONDS above 0 (a text that ends in a number is quoted: " + name + " \"" + a->text +
               " " + (a->quoted ? a->after : "0") + "\")";
      }
      // The default serves until and until-not; a hold without seconds was refused above.
      step.seconds = seconds.value_or(PlayScript::kDefaultUntilSeconds);
      return {};
    }
    case Kind::TapAt:
    case Kind::Swipe: {
      std::istringstream in{std::string(rest)};
      std::vector<double> numbers;
      std::string word;
      while (in >> word) {
        auto n = Number(word);
        if (!n) return name + ": '" + word + "' is not a number";
        numbers.push_back(*n);
      }
      const bool swipe = step.kind == Kind::Swipe;
      if (numbers.size() < (swipe ? 4u : 2u))
        return swipe ? "swipe needs X1 Y1 X2 Y2 [SECONDS]" : "tap-at needs X and Y";
      if (numbers.size() > (swipe ? 5u : 2u))
        return swipe ? "swipe needs X1 Y1 X2 Y2 [SECONDS]" : "tap-at needs two numbers X Y";
      // Even positions are X and odd ones Y, with the edges allowed. The loop stops after four
      // numbers, so a swipe's fifth, its duration, is not measured against the screen.
      for (size_t i = 0; i < 4 && i < numbers.size(); ++i) {
        const double limit = i % 2 == 0 ? 1280 : 720;
        if (numbers[i] < 0 || numbers[i] > limit) return name + ": a point lies outside the 1280x720 screen";
      }
      step.point = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
      if (swipe) {
        step.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
        step.seconds = numbers.size() == 5 ? numbers[4] : PlayScript::kDefaultSwipeSeconds;
        if (step.seconds <= 0) return "swipe needs SECONDS above 0";
      }
      return {};
    }
    case Kind::Key: {
      std::istringstream in{std::string(rest)};
      std::string keyName, secondsText, extra;
      in >> keyName >> secondsText >> extra;
      if (keyName.empty()) return "key needs NAME";
      // "Down+Space": a key pressed while others are held. A lone "+" is the plus key.
      std::vector<std::string> names;
      size_t start = 0;
      // The search starts at 1, so a leading plus is a key name and not a separator, and a plus at
      // the very end does not split either. Down++ gives Down and +.
      for (size_t plus = keyName.find('+', 1); plus != std::string::npos && plus + 1 < keyName.size();
           plus = keyName.find('+', start + 1)) {
        names.push_back(keyName.substr(start, plus - start));
        start = plus + 1;
      }
      names.push_back(keyName.substr(start));
      for (size_t i = 0; i < names.size(); ++i) {
        auto key = engine::KeyFromName(names[i]);
        if (!key) return "unknown key '" + names[i] + "' (Left, Right, Up, Down, Space, 0-9, A-Z, Escape, Return, ...)";
        if (i == 0) {
          step.key = *key;
        } else {
          step.withKeys.push_back(*key);
        }
      }
      // Without seconds the step keeps its own default. Zero is accepted here, unlike for hold and
      // swipe, and a third word is an error.
      if (!secondsText.empty()) {
        auto s = Number(secondsText);
        if (!s || *s < 0 || !extra.empty()) return "key NAME [SECONDS]: '" + std::string(rest) + "'";
        step.seconds = *s;
      }
      return {};
    }
    case Kind::Tap: {
      std::string_view main;
      std::string_view nearRest;
      // Without a separator main is the whole rest, so the reading below serves both forms. Tap
      // takes no seconds: tap Stage 3 looks for Stage 3.
      if (SplitNear(rest, main, nearRest)) {
        auto n = ReadArgument(nearRest, error);
        if (!n) return error;
        if (n->text.empty()) return "tap TEXT @ NEAR needs the NEAR text";
        if (!n->after.empty()) return "unexpected '" + n->after + "' after the quoted text";
        step.near = n->text;
      }
      auto a = ReadArgument(main, error);
      if (!a) return error;
      if (a->text.empty()) return "tap needs TEXT";
      if (!a->after.empty()) return "unexpected '" + a->after + "' after the quoted text";
      step.text = a->text;
      return {};
    }
    case Kind::Expect:
    case Kind::ExpectNot:
      return needText("TEXT");
    case Kind::Type:
      return needText("TEXT");
    case Kind::Screenshot:
    case Kind::Dump:
    case Kind::Report:
      return needText("PATH");
    case Kind::Auto: {
      const std::string v = Lower(rest);
      if (v != "on" && v != "off") return "auto needs on or off";
      step.on = v == "on";
      return {};
    }
    case Kind::Quit:
      if (!rest.empty()) return "quit takes no argument";
      return {};
  }
  // Each case above returns, so this is reached just for a kind that has no case.
  return "unknown step";
}

}  // namespace

std::string_view PlayScript::NameOf(PlayStep::Kind kind) {
  for (const auto& [name, k] : kSteps) {
    if (k == kind) return name;
  }
  return "?";
}

bool PlayScript::TakesScreenshots() const {
  return std::any_of(steps_.begin(), steps_.end(), [](const PlayStep& s) { return s.kind == Kind::Screenshot; });
}

std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::string& error) {
  PlayScript script;
  int number = 0;
  int quitLine = 0;
  size_t start = 0;
  // The bound includes the end of the text, so a last line without a line break is read as well;
  // start then moves past the end and stops the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(StripComment(text.substr(start, end - start)));
    // Blank and comment lines are counted too, so the numbers in messages match the file.
    ++number;
    start = end + 1;
    // Left in place, the mark would become part of the first step's name and make it unknown.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line = Trim(line.substr(3));  // a byte-order mark
    if (line.empty()) continue;
    if (quitLine != 0) {
      error = "line " + std::to_string(number) + ": '" + std::string(line) + "' comes after quit (line " +
              std::to_string(quitLine) + ") and would never run";
      return std::nullopt;
    }
    PlayStep step;
    step.line = number;
    step.source = std::string(line);
    if (std::string why = ParseLine(line, step); !why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    if (step.kind == Kind::Quit) quitLine = number;
    script.steps_.push_back(std::move(step));
  }
  return script;
}

std::optional<PlayScript> PlayScript::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  std::ifstream in(file, std::ios::binary);
  // Opening a directory can succeed on some platforms, so it is ruled out separately. The error
  // code overload keeps that check from throwing.
  if (!in || std::filesystem::is_directory(file, ec)) {
    error = "cannot read the file";
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file inserts nothing and is no error: Parse then returns a script without steps.
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  return Parse(text.str(), error);
}

}  // namespace mageborn
