// The processor macros: the name in three forms, the maker, the measured clock and the cycles
// run since the system started.
#include <cmath>
#include <limits>

#include "common/checked.hpp"
#include "common/cp1251_text.hpp"
#include "common/number_format.hpp"
#include "common/trim.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// Takes the characters before the first NUL, or the whole array when it holds none, so a field
// filled to its last character needs no terminator. The characters 'A', 'M', 'D', NUL give "AMD";
// a field that begins with NUL gives an empty text.
template <size_t N>
std::string FieldText(const std::array<char, N>& field) {
  size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return std::string(field.data(), n);
}

// The bit number must lie between 0 and 31, because a longer shift of a 32-bit word is undefined.
bool Bit(uint32_t word, int bit) { return (word >> bit) & 1u; }

}  // namespace

// Uses the name untrimmed, so padding the processor reports stays in the result. With name X,
// stepping 7, model 2, family 15, MMX, an Intel maker and feature bit 9 set, the text is "X
// (Stepping 7, Model 2, Family 15, MMX, APIC)".
std::string LongProcessorName(const ProcessorIdentity& cpu) {
  std::string out = FieldText(cpu.name);
  out += " (Stepping " + std::to_string(cpu.stepping) + ", Model " + std::to_string(cpu.model) +
         ", Family " + std::to_string(cpu.family);
  if (cpu.mmx) out += ", MMX";
  // A bit of the features word is given a meaning only under its own maker, so bit 24 adds EMMX
  // for Cyrix and nothing for Intel. A new feature has to go before the closing bracket is added.
  switch (cpu.kind) {
    case MakerKind::kIntel:
      if (Bit(cpu.features, 9)) out += ", APIC";
      if (Bit(cpu.features, 17)) out += ", 36-bit addr";
      break;
    case MakerKind::kCyrix:
      if (Bit(cpu.features, 24)) out += ", EMMX";
      break;
    case MakerKind::kAmd:
      // Bit 31 counts only when the extended flag is set as well; without it the suffix is left
      // out.
      if (cpu.extended && Bit(cpu.features, 31)) out += ", 3Dnow!";
      break;
    case MakerKind::kTransmeta:
    case MakerKind::kOther:
      break;
  }
  out += ")";
  return out;
}

// Seconds times megahertz gives millions of cycles, and a further division by 1000 gives billions.
// One hour at 2394 MHz is 3600 * 2394 / 1000 = 8618.40 billion. From 100000 billion on, the value
// is divided once more and shown as 100.00 trillion.
std::string CycleCountText(uint64_t uptime_ms, double megahertz, char separator) {
  const double seconds = static_cast<double>(uptime_ms) / 1000;
  const double billions = seconds * megahertz / 1000;
  // The unit is chosen before rounding, so 99999.996 stays in billions as 100000.00.
  if (billions < 100000)
    return FormatFixed(billions, 2, separator) + std::string(QVX_TEXT(" млрд"));
  return FormatFixed(billions / 1000, 2, separator) + std::string(QVX_TEXT(" трлн"));
}

namespace {

// The trimmed result is copied into a new string within the same expression, while the temporary
// made by FieldText still exists.
std::string CpuNameMacro(MacroCall&, Services& s) {
  return std::string(Trim(FieldText(s.system->Processor().name)));
}

// Defining a row does not register it: it must also stand in the family array of
// RegisterProcessorMacros.
constexpr MacroRow kCpuNameRow = {"QVXCPUNAME",
                                  &CpuNameMacro,
                                  kResultId,
                                  InfoSection::kSystem,
                                  "",
                                  QVX_TEXT("название процессора без пробелов в начале и в конце."),
                                  Varies("%QVXCPUNAME")};

std::string CpuRawNameMacro(MacroCall&, Services& s) {
  return FieldText(s.system->Processor().name);
}

constexpr MacroRow kCpuRawNameRow = {
    "QVX_CPU",
    &CpuRawNameMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("название процессора в точности так, как его сообщает процессор, с пробелами; этого "
             "макроса нет в списке, который модуль сообщает почтовому клиенту."),
    Varies("%QVX_CPU")};

std::string CpuVendorMacro(MacroCall&, Services& s) {
  return FieldText(s.system->Processor().maker);
}

constexpr MacroRow kCpuVendorRow = {"QVXCPUVENDOR",
                                    &CpuVendorMacro,
                                    kResultId,
                                    InfoSection::kSystem,
                                    "",
                                    QVX_TEXT("краткое название производителя процессора."),
                                    Varies("%QVXCPUVENDOR")};

std::string CpuLongNameMacro(MacroCall&, Services& s) {
  return LongProcessorName(s.system->Processor());
}

constexpr MacroRow kCpuLongNameRow = {
    "QVXCPUNAMEL",
    &CpuLongNameMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("полное название процессора: название, затем в скобках степпинг, модель, семейство "
             "и особенности (MMX, APIC, 36-bit addr, EMMX, 3Dnow!)."),
    Varies("%QVXCPUNAMEL")};

std::string CpuSpeedMacro(MacroCall&, Services& s) {
  // The range test below is written as a negated "less than" so that a NaN, which fails every
  // comparison, also throws instead of reaching the integer cast.
  const double rounded = RoundHalfEven(s.system->MeasureMegahertz());
  // A measurement that no 64-bit integer holds is a range error, not a wrapped number.
  if (!(std::fabs(rounded) < 9.2e18)) throw ArithmeticError("clock out of range");
  return std::to_string(static_cast<int64_t>(rounded));
}

constexpr MacroRow kCpuSpeedRow = {
    "QVXCPUSPEED",
    &CpuSpeedMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT(
        "тактовая частота процессора в мегагерцах, измеренная на месте, например 2394; измерение "
        "длится около полсекунды."),
    Varies("%QVXCPUSPEED")};

std::string CpuTicksMacro(MacroCall&, Services& s) {
  // Read in its own statement because the order in which arguments are evaluated is unspecified.
  // The uptime is thus taken before the clock measurement, and the time spent measuring is not
  // counted.
  const uint64_t uptime = s.system->UptimeMilliseconds();
  return CycleCountText(uptime, s.system->MeasureMegahertz(), s.locale->decimal_separator);
}

constexpr MacroRow kCpuTicksRow = {
    "QVXCPUTICKS",
    &CpuTicksMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("примерное число тактов процессора с запуска системы, в миллиардах («млрд») или "
             "триллионах («трлн») с десятичным разделителем из региональных настроек Windows; "
             "измерение длится около полсекунды."),
    Varies("%QVXCPUTICKS")};

}  // namespace

// Appends copies of the rows and leaves those already present in place; a second call would add
// the family again.
void RegisterProcessorMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kCpuNameRow,     kCpuRawNameRow, kCpuVendorRow,
                             kCpuLongNameRow, kCpuSpeedRow,   kCpuTicksRow};
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
