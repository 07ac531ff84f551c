// The printer macro: the default printer as Windows' settings name it.
#include "common/cp1251_text.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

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

}  // namespace

void RegisterPrinterMacros(MacroRows& rows) { rows.push_back(kPrinterRow); }

}  // namespace sysinfo
}  // namespace qvx
