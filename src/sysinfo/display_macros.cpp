// The screen macros: the size of the desktop across all monitors, the colour depth and the
// refresh rate.
#include <cstdlib>

#include "common/cp1251_text.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

std::string ScreenResMacro(MacroCall&, Services& s) {
  const Size size = s.system->VirtualScreen();
  // In 64 bits, so that the most negative metric has an absolute value too.
  return std::to_string(std::llabs(size.width)) + "x" + std::to_string(std::llabs(size.height));
}

constexpr MacroRow kScreenResRow = {
    "QVXSCREENRES",
    &ScreenResMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("ширина и высота рабочего стола всех мониторов, например 1280x1024."),
    Varies("%QVXSCREENRES")};

std::string ScreenDepthMacro(MacroCall&, Services& s) {
  std::string depth = std::to_string(s.system->ColorResolution());
  return depth == "24" ? "32" : depth;
}

constexpr MacroRow kScreenDepthRow = {
    "QVXSCREENDEPTH",
    &ScreenDepthMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("глубина цвета экрана в битах (24 показывается как 32)."),
    Varies("%QVXSCREENDEPTH")};

std::string ScreenRefreshRateMacro(MacroCall&, Services& s) {
  return std::to_string(s.system->RefreshRate());
}

constexpr MacroRow kScreenRefreshRateRow = {"QVXSCREENRRATE",
<<<<<<< HEAD
                                            &ScreenRefreshRateMacro,
                                            kResultId,
                                            InfoSection::kSystem,
                                            "",
                                            QVX_TEXT("частота обновления экрана в герцах."),
                                            Varies("%QVXSCREENRRATE")};
=======
                                        &ScreenRefreshRateMacro,
                                        kResultId,
                                        InfoSection::kSystem,
                                        "",
                                        QVX_TEXT("частота обновления экрана в герцах."),
                                        Varies("%QVXSCREENRRATE")};

std::string MouseInfoMacro(MacroCall&, Services& s) {
  const int32_t buttons = s.system->MouseButtons();
  if (buttons == 0) return std::string(QVX_TEXT("мышь отсутствует"));
  std::string out = std::to_string(buttons) + std::string(QVX_TEXT("-кнопочная мышь"));
  if (s.wheel_present && *s.wheel_present) out += QVX_TEXT(" с колёсиком");
  return out;
}

constexpr MacroRow kMouseInfoRow = {
    "QVXMOUSEINFO",
    &MouseInfoMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("число кнопок мыши и наличие колёсика, например «3-кнопочная мышь с колёсиком», или "
             "«мышь отсутствует»."),
    Varies("%QVXMOUSEINFO")};

std::string MousePosMacro(MacroCall&, Services& s) {
  const std::optional<Point> first = s.system->CursorPosition();
  if (!first) return std::string();
  const std::optional<Point> second = s.system->CursorPosition();
  if (!second) return std::string();
  return "(" + std::to_string(first->x) + "," + std::to_string(second->y) + ")";
}

constexpr MacroRow kMousePosRow = {
    "QVXMOUSEPOS",
    &MousePosMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("положение указателя мыши на экране, например (512,384); пустой текст, если его не "
             "удалось узнать."),
    Varies("%QVXMOUSEPOS")};

std::string KeyboardMacro(MacroCall&, Services& s) { return s.system->KeyboardLayoutName(); }

constexpr MacroRow kKeyboardRow = {
    "QVXKBD",
    &KeyboardMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("идентификатор текущей раскладки клавиатуры, например 00000419."),
    Varies("%QVXKBD")};

std::string PrinterMacro(MacroCall&, Services& s) { return s.system->DefaultPrinter(); }

constexpr MacroRow kPrinterRow = {
    "QVXPRN",
    &PrinterMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT(
        "принтер по умолчанию, как он записан в настройках Windows; пустой текст, если его нет."),
    Varies("%QVXPRN")};

std::string BatteryMacro(MacroCall&, Services& s) {
  return BatteryText(s.system->Power(), s.locale->decimal_separator);
}

constexpr MacroRow kBatteryRow = {
    "QVXBATT",
    &BatteryMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("источник питания и состояние батарей: «питание от сети», «питание от батарей» с "
             "остатком заряда в процентах и временем работы в секундах с десятичным разделителем "
             "из региональных настроек Windows, «зарядка батарей» или «состояние батарей "
             "неизвестно»."),
    Varies("%QVXBATT")};

std::string StartupInfoMacro(MacroCall&, Services& s) {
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

constexpr MacroRow kStartupInfoRow = {
    "QVXSTARTUPINFO",
    &StartupInfoMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT(
        "режим загрузки Windows: «обычная загрузка», «режим защиты от сбоев» или «режим защиты "
        "от сбоев с поддержкой сети»."),
    Varies("%QVXSTARTUPINFO")};

std::string WinVerMacro(MacroCall&, Services& s) {
  const WindowsVersion v = s.system->Version();
  return v.name + " " + v.edition + " " + v.service_pack;
}

constexpr MacroRow kWinVerRow = {
    "QVXWINVER",
    &WinVerMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("версия Windows, её выпуск и пакет обновлений через пробел, например Windows XP "
             "Professional SP2."),
    Varies("%QVXWINVER")};

std::string BiosNameMacro(MacroCall&, Services& s) { return s.system->BiosValues().name; }

constexpr MacroRow kBiosNameRow = {"QVXBIOSNAME",
                               &BiosNameMacro,
                               kResultId,
                               InfoSection::kSystem,
                               "",
                               QVX_TEXT("версия BIOS; пустой текст, если система её не сообщает."),
                               Varies("%QVXBIOSNAME")};
std::string BiosCopyrightMacro(MacroCall&, Services& s) { return s.system->BiosValues().copyright; }

constexpr MacroRow kBiosCopyrightRow = {
    "QVXBIOSCOPY",
    &BiosCopyrightMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("производитель BIOS; пустой текст, если система его не сообщает."),
    Varies("%QVXBIOSCOPY")};
std::string BiosInfoMacro(MacroCall&, Services& s) { return s.system->BiosValues().info; }

constexpr MacroRow kBiosInfoRow = {
    "QVXBIOSINFO",
    &BiosInfoMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT(
        "производитель и модель компьютера, как их записал BIOS; пустой текст, если система их "
        "не сообщает."),
    Varies("%QVXBIOSINFO")};

std::string BiosDateMacro(MacroCall&, Services& s) {
  const std::optional<CivilDate> date = s.system->BiosValues().date;
  if (!date) return std::string();
  LocalTime t;
  t.year = date->year;
  t.month = date->month;
  t.day = date->day;
  return FormatDatePicture(t, s.locale->short_date, *s.locale);
}

constexpr MacroRow kBiosDateRow = {
    "QVXBIOSDATE",
    &BiosDateMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("дата BIOS в кратком формате даты из региональных настроек Windows, например "
             "15.03.2004; пустой текст, если система её не сообщает."),
    Varies("%QVXBIOSDATE")};
>>>>>>> lifecycle

}  // namespace

void RegisterDisplayMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kScreenResRow, kScreenDepthRow, kScreenRefreshRateRow};
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
