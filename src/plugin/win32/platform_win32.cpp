// The Windows side of the plug-in's own platform services: the clock, the locale snapshot, the
// plug-in file's version resource and the check that a host buffer may be written.
#include <windows.h>

#include <vector>

#include "common/win32/cp1251_wide.hpp"
#include "plugin/platform.hpp"

namespace qvx {
namespace platform {
namespace {

class Win32Clock : public Clock {
 public:
  LocalTime Now() const override {
    SYSTEMTIME st;
    GetLocalTime(&st);
    LocalTime t;
    t.year = st.wYear;
    t.month = st.wMonth;
    t.day_of_week = st.wDayOfWeek;
    t.day = st.wDay;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    t.millisecond = st.wMilliseconds;
    return t;
  }
  uint64_t TickCount() const override { return GetTickCount64(); }
};

// Read as UTF-16 and converted, so that the texts come out in cp1251 whatever the system's
// ANSI code page.
std::string LocaleValue(LCTYPE type) {
  wchar_t buf[128];
  int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buf, 128);
  return n > 1 ? Cp1251FromWide(std::wstring_view(buf, static_cast<size_t>(n - 1))) : std::string();
}

}  // namespace

std::unique_ptr<Clock> MakeClock() { return std::make_unique<Win32Clock>(); }

LocaleSettings ReadLocale() {
  LocaleSettings s;
  std::string sep = LocaleValue(LOCALE_SDECIMAL);
  s.decimal_separator = sep.empty() ? '.' : sep[0];
  std::string date = LocaleValue(LOCALE_SSHORTDATE);
  if (!date.empty()) s.short_date = date;
  std::string time = LocaleValue(LOCALE_STIMEFORMAT);
  if (!time.empty()) s.long_time = time;
  // A name the system does not give keeps its default.
  auto name = [](LCTYPE type, std::string& field) {
    std::string value = LocaleValue(type);
    if (!value.empty()) field = value;
  };
  for (int i = 0; i < 12; ++i) {
    name(LOCALE_SMONTHNAME1 + i, s.month_names[i]);
    name((LOCALE_SMONTHNAME1 + i) | LOCALE_RETURN_GENITIVE_NAMES, s.genitive_month_names[i]);
    name(LOCALE_SABBREVMONTHNAME1 + i, s.abbreviated_month_names[i]);
  }
  // The system counts the days from Monday (LOCALE_SDAYNAME1), a LocalTime from Sunday.
  for (int i = 0; i < 7; ++i) {
    name(LOCALE_SDAYNAME1 + i, s.day_names[(i + 1) % 7]);
    name(LOCALE_SABBREVDAYNAME1 + i, s.abbreviated_day_names[(i + 1) % 7]);
  }
  // An empty designator is a value of its own (a locale without one), not a missing one.
  auto designator = [](LCTYPE type, std::string& field) {
    wchar_t buf[32];
    int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buf, 32);
    if (n >= 1) field = Cp1251FromWide(std::wstring_view(buf, static_cast<size_t>(n - 1)));
  };
  designator(LOCALE_S1159, s.am_designator);
  designator(LOCALE_S2359, s.pm_designator);
  return s;
}

std::optional<std::string> OwnFileVersion() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&OwnFileVersion), &self))
    return std::nullopt;
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return std::nullopt;
    if (n < path.size()) break;
    if (path.size() >= 32768) return std::nullopt;
    path.resize(path.size() * 2);
  }
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(path.data(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> info(size);
  if (!GetFileVersionInfoW(path.data(), 0, size, info.data())) return std::nullopt;
  wchar_t* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\StringFileInfo\\041904E3\\FileVersion",
                      reinterpret_cast<void**>(&value), &length) ||
      value == nullptr)
    return std::nullopt;
  // The length counts the terminating zero when the resource holds one.
  size_t chars = 0;
  while (chars < length && value[chars] != 0) ++chars;
  return Cp1251FromWide(std::wstring_view(value, chars));
}

bool CanWrite(void* buffer, size_t length) {
  const DWORD kWritable =
      PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  auto p = reinterpret_cast<uintptr_t>(buffer);
  const uintptr_t end = p + length;
  if (end < p) return false;
  while (p < end) {
    MEMORY_BASIC_INFORMATION mbi;
    if (VirtualQuery(reinterpret_cast<void*>(p), &mbi, sizeof mbi) == 0) return false;
    if (mbi.State != MEM_COMMIT || (mbi.Protect & kWritable) == 0 ||
        (mbi.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0)
      return false;
    const uintptr_t region_end = reinterpret_cast<uintptr_t>(mbi.BaseAddress) + mbi.RegionSize;
    if (region_end <= p) return false;
    p = region_end;
  }
  return true;
}

void ReportFailure(const std::string& line) { OutputDebugStringA(line.c_str()); }

}  // namespace platform
}  // namespace qvx
