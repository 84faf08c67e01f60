/*
 * Accepts a script word as a number in two steps: a strict syntax check over the whole word, then
 * conversion and a range test.
 */
#include "backend/headless/script_numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace headless {

namespace {

bool digitsAt(const std::string& s, std::size_t& i) {
  const std::size_t from = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return i > from;
}

bool decimal(const std::string& s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool mantissa = digitsAt(s, i);
  if (i < s.size() && s[i] == '.') {
    ++i;
    // The call stands left of the || so that fraction digits are consumed even after whole ones.
    // "5." and ".5" pass, "." alone does not.
    mantissa = digitsAt(s, i) || mantissa;
  }
  if (!mantissa) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digitsAt(s, i)) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> scriptNumber(const std::string& word, NumberRange range) {
  if (!decimal(word)) return std::nullopt;
  const double v = std::strtod(word.c_str(), nullptr);
  // A well-formed word can still overflow: 1e999 converts to infinity and is refused here.
  if (!std::isfinite(v) || v < range.lo || v > range.hi) return std::nullopt;
  if (range.whole && v != std::floor(v)) return std::nullopt;
  return v;
}

std::string describe(NumberRange range) {
  std::ostringstream out;
  // With fixed notation this prints 86400000 in full instead of as 8.64e+07.
  out.precision(0);
  out << std::fixed << (range.whole ? "a whole number" : "a number") << " from " << range.lo << " to " << range.hi;
  return out.str();
}

}  // namespace headless
