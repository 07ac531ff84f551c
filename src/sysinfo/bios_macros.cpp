// The BIOS macros: its version, maker and date, and the computer's maker and model as the BIOS
// records them.
#include "common/cp1251_text.hpp"
#include "common/date_picture.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// Nothing is checked here: an empty name from BiosValues() simply becomes the macro's empty
// result.
std::string BiosNameMacro(MacroCall&, Services& s) { return s.system->BiosValues().name; }

constexpr MacroRow kBiosNameRow = {
    "QVXBIOSNAME",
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
// Maker and model arrive as one ready text in info, so how they are joined is settled behind
// BiosValues(), not here.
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
  // Unlike the three texts, the date is optional, so its absence is turned into the empty text
  // before its fields are read.
  if (!date) return std::string();
  LocalTime t;
  t.year = date->year;
  t.month = date->month;
  t.day = date->day;
  // The regional short date picture shapes the result: 15 March 2004 under dd.MM.yyyy gives
  // 15.03.2004.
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

}  // namespace

// RegisterMacros calls this between the OS and the network rows; the group's place is set there,
// the order within it here.
void RegisterBiosMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kBiosNameRow, kBiosCopyrightRow, kBiosInfoRow, kBiosDateRow};
  // Appends copies, leaving the rows already registered untouched and ahead of these.
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
