// The power macro: the power source and the state of the batteries.
#include "common/cp1251_text.hpp"
#include "common/number_format.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {

// Builds one line about the power source and the batteries from a power status. It starts from the
// phrase for an unknown state, replaces it when the mains state is 0 or 1, then appends details
// separated by commas. Without a status, or with another mains value, the starting phrase stays.
// The macro below only supplies the status and the locale's separator.
std::string BatteryText(const std::optional<PowerStatus>& power, char separator) {
  std::string out(QVX_TEXT("состояние батарей неизвестно"));
  if (!power) return out;
  const PowerStatus& p = *power;
  if (p.ac_line == 1) {
    out = QVX_TEXT("питание от сети");
  } else if (p.ac_line == 0) {
    out = p.battery_flag == 128 ? QVX_TEXT("питание от сети отключено, батарея отсутствует")
                                : QVX_TEXT("питание от батарей");
    // 255 marks an unknown percentage, and only then do flags 1, 2 and 4 describe the charge: 57
    // with flag 1 gives 57%, not a full charge.
    if (p.battery_percent != 255) {
      out += ", " + std::to_string(p.battery_percent) + std::string(QVX_TEXT("% осталось"));
    } else if (p.battery_flag == 1) {
      out += QVX_TEXT(", полный заряд");
    } else if (p.battery_flag == 2) {
      out += QVX_TEXT(", малый заряд");
    } else if (p.battery_flag == 4) {
      out += QVX_TEXT(", очень малый заряд");
    }
    // All bits set is Windows' mark for an unknown remaining time.
    if (p.battery_seconds != 0xFFFFFFFFu)
      out += ", " + FormatFixed(p.battery_seconds, 1, separator) +
             std::string(QVX_TEXT(" с осталось"));
  }
  // Stands outside the branches, so charging is also added to the mains and unknown-state texts.
  if (p.battery_flag == 8) out += QVX_TEXT(", зарядка батарей");
  return out;
}

namespace {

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

}  // namespace

void RegisterPowerMacros(MacroRows& rows) { rows.push_back(kBatteryRow); }

}  // namespace sysinfo
}  // namespace qvx
