// Mail date reading: tokens after the last ";" and the last ",", day month year hour minute
// second zone. A two- or four-digit year below 2000 gains 2000 years: only differences of
// instants are used, and 2000 years are whole 400-year cycles, so such pairs stay exact.
#include "message/mail_date.hpp"

#include <array>

#include "common/cp1251_case.hpp"

namespace qvx {
namespace message {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Larger numbers are refused: no field of a date reaches it, and reading stops overflowing.
constexpr int64_t kLargestNumber = 65535;

// The TAB separates too: the mail standard lets it stand wherever a blank does, and a date
// written with one is no less a date.
bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '/' || c == ':' || c == '\r' || c == '\n';
}

// The first seven tokens; false when there are fewer. A quoted stretch is not split and keeps
// its quotes; a quote left open runs to the end of the text.
bool SevenTokens(std::string_view text, std::array<std::string_view, 7>& tokens) {
  size_t count = 0;
  size_t i = 0;
  const size_t n = text.size();
  while (count < tokens.size()) {
    while (i < n && IsSeparator(text[i])) ++i;
    if (i == n) return false;
    const size_t start = i;
    while (i < n && !IsSeparator(text[i])) {
      const char c = text[i++];
      if (c == '"' || c == '\'') {
        while (i < n && text[i] != c) ++i;
        if (i < n) ++i;
      }
    }
    tokens[count++] = text.substr(start, i - start);
  }
  return true;
}

// An optionally signed decimal number whose magnitude is at most kLargestNumber.
bool ReadNumber(std::string_view token, int64_t& value) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return false;
  int64_t v = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > kLargestNumber) return false;
  }
  value = negative ? -v : v;
  return true;
}

bool ReadField(std::string_view token, int64_t& value) {
  return ReadNumber(token, value) && value >= 0;
}

int MonthOf(std::string_view token) {
  const std::string t = LowerAscii(token);
  if (t.empty()) return 0;
  switch (t[0]) {
    case 'd':
      return 12;
    case 'f':
      return 2;
    case 'n':
      return 11;
    case 'o':
      return 10;
    case 's':
      return 9;
    default:
      break;
  }
  static const std::pair<std::string_view, int> kNames[] = {
      {"jan", 1}, {"mar", 3}, {"apr", 4}, {"may", 5}, {"jun", 6}, {"jul", 7}, {"aug", 8}};
  for (const auto& [name, month] : kNames)
    if (t == name) return month;
  return 0;
}

// The zone's offset east of UTC in minutes: ±hhmm with its minutes, or a named zone.
bool ZoneMinutes(std::string_view token, int64_t& minutes) {
  const std::string t = UpperAscii(token);
  static const std::pair<std::string_view, int> kNamed[] = {
      {"UT", 0},        {"GMT", 0},       {"EST", -5 * 60}, {"EDT", -4 * 60}, {"CST", -6 * 60},
      {"CDT", -5 * 60}, {"MST", -7 * 60}, {"MDT", -6 * 60}, {"PST", -8 * 60}, {"PDT", -7 * 60}};
  for (const auto& [name, offset] : kNamed)
    if (t == name) {
      minutes = offset;
      return true;
    }
  // Military letters had their signs reversed in the old standard, so their offsets are
  // unknown and they count as UTC; "J" names no zone.
  if (t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z' && t[0] != 'J') {
    minutes = 0;
    return true;
  }
  int64_t z;
  if (!ReadNumber(token, z)) return false;
  const int64_t magnitude = z < 0 ? -z : z;
  const int64_t offset = magnitude / 100 * 60 + magnitude % 100;
  minutes = z < 0 ? -offset : offset;
  return true;
}

std::string_view After(std::string_view text, char c) {
  const size_t at = text.rfind(c);
  return at == std::string_view::npos ? text : text.substr(at + 1);
}

}  // namespace

bool ParseMailSeconds(std::string_view text, int64_t& seconds) {
  std::array<std::string_view, 7> t;
  if (!SevenTokens(After(After(text, ';'), ','), t)) return false;
  int64_t day, year, hour, minute, second, zone;
  if (!ReadField(t[0], day) || !ReadField(t[2], year) || !ReadField(t[3], hour) ||
      !ReadField(t[4], minute) || !ReadField(t[5], second) || !ZoneMinutes(t[6], zone))
    return false;
  const int month = MonthOf(t[1]);
  if (year < 2000) year += 2000;
  if (year > 9999 || month == 0 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return false;
  seconds = DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second -
            zone * 60;
  return true;
}

bool ParseMailDate(std::string_view text, DateTime& instant) {
  int64_t seconds;
  if (!ParseMailSeconds(text, seconds)) return false;
  // Whole days and the time of day apart, so that the day count loses no precision.
  int64_t days = seconds / kSecondsPerDay;
  int64_t rest = seconds % kSecondsPerDay;
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  instant = static_cast<double>(days + kUnixEpochDay) +
            static_cast<double>(rest) / static_cast<double>(kSecondsPerDay);
  return true;
}

}  // namespace message
}  // namespace qvx
