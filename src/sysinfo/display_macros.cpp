// The macros about the computer around the host: screen, mouse, keyboard, printer, power, how
// Windows started, its version and the BIOS.
#include <cstdio>
#include <cstdlib>

#include "common/cp1251_text.hpp"
#include "common/date_picture.hpp"
#include "common/number_format.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {

std::string BatteryText(const std::optional<PowerStatus>& power, char separator) {
  std::string out(QVX_TEXT("состояние батарей неизвестно"));
  if (!power) return out;
  const PowerStatus& p = *power;
  if (p.ac_line == 1) {
    out = QVX_TEXT("питание от сети");
  } else if (p.ac_line == 0) {
    out = p.battery_flag == 128 ? QVX_TEXT("питание от сети отключено, батарея отсутствует")
                                : QVX_TEXT("питание от батарей");
    if (p.battery_percent != 255) {
      out += ", " + std::to_string(p.battery_percent) + std::string(QVX_TEXT("% осталось"));
    } else if (p.battery_flag == 1) {
      out += QVX_TEXT(", полный заряд");
    } else if (p.battery_flag == 2) {
      out += QVX_TEXT(", малый заряд");
    } else if (p.battery_flag == 4) {
      out += QVX_TEXT(", очень малый заряд");
    }
    if (p.battery_seconds != 0xFFFFFFFFu)
      out += ", " + FormatFixed(p.battery_seconds, 1, separator) +
             std::string(QVX_TEXT(" с осталось"));
  }
  if (p.battery_flag == 8) out += QVX_TEXT(", зарядка батарей");
  return out;
}

std::string ScreenRes(MacroCall&, Services& s) {
  const Size size = s.system->VirtualScreen();
  // In 64 bits, so that the most negative metric has an absolute value too.
  return std::to_string(std::llabs(size.width)) + "x" + std::to_string(std::llabs(size.height));
}

std::string ScreenDepth(MacroCall&, Services& s) {
  std::string depth = std::to_string(s.system->ColorResolution());
  return depth == "24" ? "32" : depth;
}

std::string ScreenRefreshRate(MacroCall&, Services& s) {
  return std::to_string(s.system->RefreshRate());
}

std::string MouseInfo(MacroCall&, Services& s) {
  const int32_t buttons = s.system->MouseButtons();
  if (buttons == 0) return std::string(QVX_TEXT("мышь отсутствует"));
  std::string out = std::to_string(buttons) + std::string(QVX_TEXT("-кнопочная мышь"));
  if (s.wheel_present && *s.wheel_present) out += QVX_TEXT(" с колёсиком");
  return out;
}

std::string MousePos(MacroCall&, Services& s) {
  const std::optional<Point> first = s.system->CursorPosition();
  if (!first) return std::string();
  const std::optional<Point> second = s.system->CursorPosition();
  if (!second) return std::string();
  return "(" + std::to_string(first->x) + "," + std::to_string(second->y) + ")";
}

std::string Keyboard(MacroCall&, Services& s) { return s.system->KeyboardLayoutName(); }

std::string Printer(MacroCall&, Services& s) { return s.system->DefaultPrinter(); }

std::string Battery(MacroCall&, Services& s) {
  return BatteryText(s.system->Power(), s.locale->decimal_separator);
}

std::string StartupInfo(MacroCall&, Services& s) {
  switch (s.system->BootMode()) {
    case 0:
      return std::string(QVX_TEXT("обычная загрузка"));
    case 1:
      return std::string(QVX_TEXT("режим защиты от сбоев"));
    case 2:
      return std::string(QVX_TEXT("режим защиты от сбоев с поддержкой сети"));
    default:
      return std::string(QVX_TEXT("состояние неизвестно"));
  }
}

std::string WinVer(MacroCall&, Services& s) {
  const WindowsVersion v = s.system->Version();
  return v.name + " " + v.edition + " " + v.service_pack;
}

std::string BiosName(MacroCall&, Services& s) { return s.system->BiosValues().name; }
std::string BiosCopyright(MacroCall&, Services& s) { return s.system->BiosValues().copyright; }
std::string BiosInfo(MacroCall&, Services& s) { return s.system->BiosValues().info; }

std::string BiosDate(MacroCall&, Services& s) {
  const std::optional<CivilDate> date = s.system->BiosValues().date;
  if (!date) return std::string();
  LocalTime t;
  t.year = date->year;
  t.month = date->month;
  t.day = date->day;
  return FormatDatePicture(t, s.locale->short_date, *s.locale);
}

}  // namespace sysinfo
}  // namespace qvx
