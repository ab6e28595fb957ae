/*
 * Weighted picks, number text and comma lists, all without stored state. ConvertBigFloat trims a
 * positive value to seven significant digits and hands it to GroupedText, which takes plain digits
 * from IntegerDigits and cuts them into four-digit groups with unit names. StringToList splits on
 * the comma alone, so it keeps the space that ListToString puts after each one.
 */
#include "game/framework/Utils.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mageborn {

int Utils::GetRandomIdx(const std::vector<float>& weights, const RandomFloatRange& random) {
  return GetWeightedIdx(weights, random(0.0f, 1.0f));
}

int Utils::GetWeightedIdx(const std::vector<float>& weights, float u) {
  float sum = 0.0f;
  for (float w : weights) {
    sum += w;
  }
  // For weights 1, 3 and 6 with u = 0.35, r starts at 3.5; that is not below 1, so 2.5 is left,
  // which is below 3 and picks index 1.
  float r = sum * u;
  for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
    if (r < weights[i]) {
      return i;
    }
    r -= weights[i];
  }
  return 0;
}

namespace {

constexpr std::array<const char*, 8> kArrDecimal = {"", "만", "억", "조", "경", "해", "자", "양"};

// The nearest integer as digits, halves away from zero; "" when it rounds to 0. Like the usual
// number formatting, only 15 significant digits are kept, so a large value reads 9999999000...
// rather than the binary expansion 9999998999...
std::string IntegerDigits(double value) {
  double rounded = std::floor(value + 0.5);
  if (rounded < 1.0) {
    return "";
  }
  char buffer[64];
  if (rounded < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.14e", rounded);  // d.dddddddddddddde+XX
  std::string text(buffer);
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  // Skips the point to join 1 + 14 digits. An exponent of 16 means 17 digits, so the resize then
  // adds two zeros.
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  digits.resize(static_cast<size_t>(exponent) + 1, '0');
  return digits;
}

std::string GroupedText(double value) {
  std::string digits = IntegerDigits(value);
  if (digits.empty()) {
    return digits;
  }
  const size_t units = kArrDecimal.size();
  if (digits.size() > units * 4) {
    // Beyond the unit table: keep every digit above the last unit.
    return digits.substr(0, digits.size() - (units - 1) * 4) + kArrDecimal[units - 1];
  }
  // Pads on the left to a multiple of four; atoi skips the spaces. 123456789 gets three of them
  // and splits into 1, 2345 and 6789.
  const size_t pad = (4 - digits.size() % 4) % 4;
  digits.insert(0, pad, ' ');
  const size_t groups = digits.size() / 4;
  std::string text;
  // A zero group is left out but still uses up one of the two places, so 100005000 reads "1억"
  // without its 5000.
  for (size_t k = 1; k <= groups && k <= 2; ++k) {
    int group = std::atoi(digits.substr((k - 1) * 4, 4).c_str());
    if (group != 0) {
      text += std::to_string(group);
      text += kArrDecimal[groups - k];
    }
  }
  return text;
}

}  // namespace

std::string Utils::FixedText(double value, int places) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", places, value);
  return b;
}

std::string Utils::PlainText(double value) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", value);
  return b;
}

std::string Utils::ConvertBigFloat(float value) {
  if (value == 0.0f) {
    return "0";
  }
  if (value < 0.0f) {
    return "-" + GroupedText(-static_cast<double>(value));
  }
  // Seven significant digits, as a single-precision value reads in decimal.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return GroupedText(std::strtod(buffer, nullptr));
}

std::string Utils::ListToString(const std::vector<std::string>& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) {
      text += ", ";
    }
    text += list[i];
  }
  return text;
}

// An empty text gives one empty entry, not an empty list, and a trailing comma adds an empty entry
// at the end.
std::vector<std::string> Utils::StringToList(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) {
      break;
    }
    start = comma + 1;
  }
  return out;
}

}  // namespace mageborn
