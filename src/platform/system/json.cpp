/*
 * Parses and writes JSON without exceptions for bad input, and makes arbitrary bytes fit for JSON
 * strings. The depth-limited parser scans the raw text first and builds a value only if the
 * nesting passes. Escaping walks a value recursively and relies on a strict UTF-8 check, so valid
 * text passes unchanged.
 */
#include "platform/system/json.h"

namespace plat {

std::optional<nlohmann::json> parseJson(std::string_view text) {
  auto v = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

namespace {

// Whether the brackets outside strings nest deeper than `limit`. Exact for valid JSON; whatever it
// says about invalid text, the parser rejects that text anyway.
bool nestsDeeper(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so a \" does not end the string and brackets after it are
      // still ignored.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With limit 1, "[[1]]" reaches depth 2 at the second bracket and is refused; "[1,[" stops
      // there as well, before any parsing.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  // Past the end this yields 0, which lies below every continuation range, so a sequence cut off
  // at the end is malformed.
  const auto byte = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  const auto follows = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return byte(k) >= lo && byte(k) <= hi;
  };
  const unsigned b = byte(0);
  if (b < 0x80) return 1;
  // Lead bytes C0 and C1 could only encode ASCII in an overlong form, so they are left out.
  if (b >= 0xC2 && b <= 0xDF) return follows(1) ? 2 : 0;
  if (b >= 0xE0 && b <= 0xEF) {
    // After E0 a second byte below A0 would be overlong; after ED one above 9F would be a
    // surrogate.
    const bool second = b == 0xE0 ? follows(1, 0xA0) : b == 0xED ? follows(1, 0x80, 0x9F) : follows(1);
    return second && follows(2) ? 3 : 0;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    // The same for four bytes: F0 needs at least 90, and F4 at most 8F to stay within U+10FFFF.
    const bool second = b == 0xF0 ? follows(1, 0x90) : b == 0xF4 ? follows(1, 0x80, 0x8F) : follows(1);
    return second && follows(2) && follows(3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

std::string escapeNonUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t n = utf8Length(text, i)) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      // One bad byte is taken at a time, so decoding resumes at the very next one: 0xE9 gives 14
      // and 9, written "\xE9".
      const auto b = static_cast<unsigned char>(text[i++]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

void escapeNonUtf8(nlohmann::json& value) {
  if (value.is_string()) {
    auto& s = value.get_ref<std::string&>();
    s = escapeNonUtf8(s);
  } else if (value.is_array()) {
    for (auto& el : value) escapeNonUtf8(el);
  } else if (value.is_object()) {
    // Keys cannot be changed in place, so the object is rebuilt and its values are moved over.
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, el] : value.items()) {
      escapeNonUtf8(el);
      out[escapeNonUtf8(key)] = std::move(el);
    }
    value = std::move(out);
  }
}

std::optional<nlohmann::json> parseJson(std::string_view text, int maxDepth) {
  if (nestsDeeper(text, maxDepth)) return std::nullopt;
  return parseJson(text);
}

std::string writeJson(const nlohmann::json& value) {
  // Indent -1 keeps the output on one line, and invalid UTF-8 is replaced instead of throwing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace plat
