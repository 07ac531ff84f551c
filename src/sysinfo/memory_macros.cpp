// The memory macros: the load in percent and six sizes in megabytes.
#include "common/cp1251_text.hpp"
#include "common/number_format.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {

// Turns memory figures into macro text. The six size macros each take one field of the system's
// memory status and pass it, with the locale's decimal separator, through the one conversion here,
// so a change to it alters all six; the load macro bypasses it. A megabyte is 1048576 bytes, so
// 536870912 bytes count as 512, and the division is done in double to keep the fraction for the
// two decimals.
std::string MegabytesText(uint64_t bytes, char separator) {
  return FormatFixed(static_cast<double>(bytes) / 1048576, 2, separator, 4) + "M";
}

namespace {

// The load is already a percentage, so it needs neither the conversion nor the separator: a load
// of 57 gives 57%.
std::string MemLoadMacro(MacroCall&, Services& s) {
  return std::to_string(s.system->Memory().load) + "%";
}

constexpr MacroRow kMemLoadRow = {"QVXMEMLOAD",
                                  &MemLoadMacro,
                                  kResultId,
                                  InfoSection::kSystem,
                                  "",
                                  QVX_TEXT("загрузка памяти в процентах, например 57%."),
                                  Varies("%QVXMEMLOAD")};

// Every size macro asks for the whole memory status itself and keeps one field, so nothing here
// ties the figures of two macros to the same moment.
std::string MemTotalPhysMacro(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().total_phys, s.locale->decimal_separator);
}

constexpr MacroRow kMemTotalPhysRow = {
    "QVXMEMTPHYS",
    &MemTotalPhysMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("объём физической памяти в мегабайтах, например 511.43M, с десятичным разделителем из "
             "региональных настроек Windows."),
    Varies("%QVXMEMTPHYS")};
// Pairs with the total above: both go through the same conversion, so a reader can compare the two
// texts directly.
std::string MemAvailPhysMacro(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().avail_phys, s.locale->decimal_separator);
}

constexpr MacroRow kMemAvailPhysRow = {
    "QVXMEMAPHYS",
    &MemAvailPhysMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("свободная физическая память в мегабайтах с десятичным разделителем из региональных "
             "настроек Windows."),
    Varies("%QVXMEMAPHYS")};
// This limit covers physical memory and the page file together, so it must not be presented as the
// size of the page file.
std::string MemTotalPageMacro(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().total_page, s.locale->decimal_separator);
}

constexpr MacroRow kMemTotalPageRow = {
    "QVXMEMTPAGE",
    &MemTotalPageMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("наибольший объём памяти, который можно выделить вместе с файлом подкачки, в "
             "мегабайтах с десятичным разделителем из региональных настроек Windows."),
    Varies("%QVXMEMTPAGE")};
// What is left of the combined limit, not the free space inside the page file.
std::string MemAvailPageMacro(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().avail_page, s.locale->decimal_separator);
}

constexpr MacroRow kMemAvailPageRow = {
    "QVXMEMAPAGE",
    &MemAvailPageMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("сколько из этого объёма ещё можно выделить, в мегабайтах с десятичным разделителем "
             "из региональных настроек Windows."),
    Varies("%QVXMEMAPAGE")};
// Concerns the address space of the running process and not the machine's memory, so it can exceed
// the physical total; 2147483648 bytes count as 2048 megabytes.
std::string MemTotalVirtualMacro(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().total_virtual, s.locale->decimal_separator);
}

constexpr MacroRow kMemTotalVirtualRow = {
    "QVXMEMTVIRT",
    &MemTotalVirtualMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("размер пользовательской части адресного пространства почтового клиента в мегабайтах "
             "с десятичным разделителем из региональных настроек Windows."),
    Varies("%QVXMEMTVIRT")};
// Also a figure of the running process: it can be large while physical memory is nearly used up.
std::string MemAvailVirtualMacro(MacroCall&, Services& s) {
  return MegabytesText(s.system->Memory().avail_virtual, s.locale->decimal_separator);
}

constexpr MacroRow kMemAvailVirtualRow = {
    "QVXMEMAVIRT",
    &MemAvailVirtualMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("свободная часть этого адресного пространства в мегабайтах с десятичным разделителем "
             "из региональных настроек Windows."),
    Varies("%QVXMEMAVIRT")};

}  // namespace

// A macro defined above gets into the table only through this array, so a new one needs its row
// added here as well.
void RegisterMemoryMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kMemLoadRow,        kMemTotalPhysRow, kMemAvailPhysRow,
                             kMemTotalPageRow,   kMemAvailPageRow, kMemTotalVirtualRow,
                             kMemAvailVirtualRow};
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
