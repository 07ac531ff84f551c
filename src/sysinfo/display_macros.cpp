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
                                            &ScreenRefreshRateMacro,
                                            kResultId,
                                            InfoSection::kSystem,
                                            "",
                                            QVX_TEXT("частота обновления экрана в герцах."),
                                            Varies("%QVXSCREENRRATE")};

}  // namespace

void RegisterDisplayMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kScreenResRow, kScreenDepthRow, kScreenRefreshRateRow};
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
