// The three general macros that print what the plug-in is.
#include "common/cp1251_text.hpp"
#include "contract/identity.hpp"
#include "contract/macro_list.hpp"

namespace qvx {
namespace identity {
namespace {

// The first line is built just as VerMacro builds its whole text; the macro list follows after a
// CR LF. A change to the name or version format must be made in both.
std::string QvxMacro(MacroCall&, Services& s) {
  return std::string(kNamePrefix) + VersionText(*s.version) + "\r\n" + MacroListText();
}

constexpr MacroRow kQvxRow = {
    "QVX",
    &QvxMacro,
    kResultId,
    InfoSection::kGeneral,
    "",
    QVX_TEXT("название и версия модуля и список всех его макросов, по одному в строке."),
    Varies("%QVX")};

// One line with no break at the end, so it can stand inside a sentence.
std::string VerMacro(MacroCall&, Services& s) {
  return std::string(kNamePrefix) + VersionText(*s.version);
}

constexpr MacroRow kVerRow = {"QVXVER",
                              &VerMacro,
                              kResultId,
                              InfoSection::kGeneral,
                              "",
                              QVX_TEXT("название и версия модуля."),
                              Varies("%QVXVER")};

// Leaves out kNamePrefix. All three macros take the version from the same service, so they agree
// on it.
std::string SverMacro(MacroCall&, Services& s) { return VersionText(*s.version); }

constexpr MacroRow kSverRow = {"QVXSVER",
                               &SverMacro,
                               kResultId,
                               InfoSection::kGeneral,
                               "",
                               QVX_TEXT("только номер версии."),
                               Varies("%QVXSVER")};

}  // namespace

// Appends to the shared table without touching the rows already there; the array's order is the
// order of the rows. A row left out of the array is not registered.
void RegisterMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kQvxRow, kVerRow, kSverRow};
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace identity
}  // namespace qvx
