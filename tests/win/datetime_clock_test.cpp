// The Win32 clock and locale snapshot against the system's own calls, and the clock macros of the
// loaded plug-in against the machine's clock and uptime.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/date_picture.hpp"
#include "plugin/platform.hpp"
#include "qvxhost/plugin.hpp"

namespace qvx {
namespace {

uint64_t FileTimeOf(const SYSTEMTIME& st) {
  FILETIME ft;
  EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
  return (uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime;
}

SYSTEMTIME SystemTimeOf(const LocalTime& t) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.year);
  st.wMonth = static_cast<WORD>(t.month);
  st.wDayOfWeek = static_cast<WORD>(t.day_of_week);
  st.wDay = static_cast<WORD>(t.day);
  st.wHour = static_cast<WORD>(t.hour);
  st.wMinute = static_cast<WORD>(t.minute);
  st.wSecond = static_cast<WORD>(t.second);
  st.wMilliseconds = static_cast<WORD>(t.millisecond);
  return st;
}

std::string Cp1251(const wchar_t* text) {
  int n = WideCharToMultiByte(1251, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(1251, 0, text, -1, &out[0], n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::wstring UserPicture(LCTYPE type) {
  wchar_t buf[128];
  int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buf, 128);
  return n > 1 ? std::wstring(buf, static_cast<size_t>(n - 1)) : std::wstring();
}

TEST(Win32Clock, ReadsTheLocalTimeOfTheSystem) {
  auto clock = platform::MakeClock();
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  const LocalTime now = clock->Now();
  GetLocalTime(&after);
  const SYSTEMTIME st = SystemTimeOf(now);
  const uint64_t at = FileTimeOf(st);
  EXPECT_LE(FileTimeOf(before), at);
  EXPECT_LE(at, FileTimeOf(after));
  // The day of the week is the system's, not one the clock worked out.
  const SYSTEMTIME& same_day = now.day == before.wDay ? before : after;
  EXPECT_EQ(now.day_of_week, same_day.wDayOfWeek);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

TEST(Win32Clock, CountsTicksInSixtyFourBits) {
  auto clock = platform::MakeClock();
  const ULONGLONG before = GetTickCount64();
  const uint64_t ticks = clock->TickCount();
  const ULONGLONG after = GetTickCount64();
  EXPECT_LE(before, ticks);
  EXPECT_LE(ticks, after);
}

TEST(Win32Locale, PicturesWriteWhatTheSystemWrites) {
  const LocaleSettings locale = platform::ReadLocale();
  std::wstring pictures[] = {L"dd.MM.yyyy",
                             L"M/d/yyyy",
                             L"dddd, d MMMM yyyy",
                             L"ddd MMM yy",
                             L"MMMM yyyy",
                             L"d MMMM",
                             L"'Day' d '''M''' ''",
                             L"yy/yyyy",
                             UserPicture(LOCALE_SSHORTDATE),
                             UserPicture(LOCALE_SLONGDATE)};
  std::wstring time_pictures[] = {L"H:mm:ss",  L"HH:mm:ss", L"h:mm:ss tt",
                                  L"hh:m:s t", L"'at' H",   UserPicture(LOCALE_STIMEFORMAT)};
  // Every month and day of the week once, midnight, noon and an evening.
  const LocalTime kMoments[] = {
      {2003, 1, 3, 1, 0, 0, 0, 0},     {2003, 2, 3, 5, 12, 0, 0, 0},
      {2004, 2, 0, 29, 9, 5, 7, 0},    {2003, 3, 3, 5, 23, 59, 59, 0},
      {2003, 4, 6, 5, 11, 59, 0, 0},   {2003, 5, 1, 5, 13, 1, 2, 0},
      {2003, 6, 4, 5, 1, 0, 0, 0},     {2003, 7, 6, 5, 7, 7, 7, 0},
      {2003, 8, 2, 5, 18, 30, 0, 0},   {2003, 9, 5, 5, 0, 0, 1, 0},
      {2003, 10, 0, 5, 22, 0, 0, 0},   {2003, 11, 5, 21, 9, 55, 6, 0},
      {2003, 12, 3, 31, 12, 30, 0, 0},
  };
  for (const LocalTime& t : kMoments) {
    const SYSTEMTIME st = SystemTimeOf(t);
    for (const auto& picture : pictures) {
      wchar_t buf[256];
      ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, picture.c_str(), buf, 256), 0);
      const std::string ours = FormatDatePicture(t, Cp1251(picture.c_str()), locale);
      EXPECT_EQ(ours, Cp1251(buf)) << Cp1251(picture.c_str()) << " " << t.day << "." << t.month;
    }
    for (const auto& picture : time_pictures) {
      wchar_t buf[256];
      ASSERT_GT(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, picture.c_str(), buf, 256), 0);
      const std::string ours = FormatTimePicture(t, Cp1251(picture.c_str()), locale);
      EXPECT_EQ(ours, Cp1251(buf)) << Cp1251(picture.c_str()) << " " << t.hour << ":" << t.minute;
    }
  }
  EXPECT_EQ(Wide(locale.short_date), UserPicture(LOCALE_SSHORTDATE));
  EXPECT_EQ(Wide(locale.long_time), UserPicture(LOCALE_STIMEFORMAT));
}

// Each picture letter one to six times, as the system's own functions read each count.
TEST(Win32Locale, EachLetterCountWritesWhatTheSystemWrites) {
  const LocaleSettings locale = platform::ReadLocale();
  auto counts = [](wchar_t letter, int from) {
    std::wstring picture;
    for (int n = from; n <= 6; ++n) picture += std::wstring(static_cast<size_t>(n), letter) + L"|";
    return picture;
  };
  // Years whose year in the century has two digits, one (2009) and none (2000); month, day, hour,
  // minute and second numbers below and above ten; midnight, noon and both halves of the day.
  const LocalTime kMoments[] = {
      {2019, 11, 4, 7, 13, 5, 9, 0},  {2009, 3, 1, 2, 8, 45, 59, 0},
      {2000, 1, 6, 1, 0, 0, 0, 0},    {1999, 12, 5, 31, 23, 59, 1, 0},
      {2024, 2, 4, 29, 12, 30, 0, 0}, {2010, 10, 0, 10, 1, 1, 1, 0},
  };
  for (const LocalTime& t : kMoments) {
    const SYSTEMTIME st = SystemTimeOf(t);
    // Wine writes a bare y in two digits (09 for 2009), where Windows writes the year in the
    // century without a leading zero (9): its answer is the oracle for a bare y only where that
    // year has two digits of its own.
    const bool bare_y = t.year % 100 >= 10;
    for (const std::wstring& picture :
         {counts(L'd', 1), counts(L'M', 1), counts(L'y', bare_y ? 1 : 2),
          counts(L'd', 1) + counts(L'M', 3)}) {
      wchar_t buf[512];
      ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, picture.c_str(), buf, 512), 0);
      EXPECT_EQ(FormatDatePicture(t, Cp1251(picture.c_str()), locale), Cp1251(buf))
          << Cp1251(picture.c_str()) << " " << t.year << "-" << t.month << "-" << t.day;
    }
    for (wchar_t letter : {L'h', L'H', L'm', L's', L't'}) {
      const std::wstring picture = counts(letter, 1);
      wchar_t buf[512];
      ASSERT_GT(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, picture.c_str(), buf, 512), 0);
      EXPECT_EQ(FormatTimePicture(t, Cp1251(picture.c_str()), locale), Cp1251(buf))
          << Cp1251(picture.c_str()) << " " << t.hour << ":" << t.minute << ":" << t.second;
    }
  }
}

std::unique_ptr<host::Plugin> LoadPlugin() {
  std::string error;
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  EXPECT_TRUE(plugin) << error;
  return plugin;
}

TEST(ClockMacros, TickCountIsTheSystemsUptime) {
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  const ULONGLONG before = GetTickCount64();
  const std::string text = plugin->Exec("QVXTICKCOUNT", {}, {}).text;
  const ULONGLONG after = GetTickCount64();
  unsigned long long hours = 0;
  unsigned minutes = 0, seconds = 0, ms = 0;
  char end = 0;
  ASSERT_EQ(std::sscanf(text.c_str(), "%llu:%2u:%2u,%4u%c", &hours, &minutes, &seconds, &ms, &end),
            4)
      << text;
  const uint64_t ticks = ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms;
  EXPECT_LE(before, ticks) << text;
  EXPECT_LE(ticks, after) << text;
}

TEST(ClockMacros, TimeShowsTodaysDateInTheUsersPicture) {
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  const std::string text = plugin->Exec("QVXTIME", {}, {}).text;
  GetLocalTime(&after);
  if (before.wDay != after.wDay) GTEST_SKIP() << "the date changed during the call";
  wchar_t date[128];
  ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &before, UserPicture(LOCALE_SSHORTDATE).c_str(),
                           date, 128),
            0);
  const std::string expected_date = Cp1251(date);
  EXPECT_EQ(text.substr(0, expected_date.size()), expected_date) << text;
  // Then a blank and the time, or only at midnight's first second nothing, then the milliseconds.
  const size_t dot = text.rfind('.');
  ASSERT_NE(dot, std::string::npos) << text;
  const std::string ms = text.substr(dot + 1);
  ASSERT_FALSE(ms.empty()) << text;
  EXPECT_EQ(ms.find_first_not_of("0123456789"), std::string::npos) << text;
  EXPECT_TRUE(ms == "0" || ms[0] != '0') << text;
  EXPECT_LE(std::stoi(ms), 999) << text;
}

}  // namespace
}  // namespace qvx
