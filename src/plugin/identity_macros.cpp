// The three general macros that print what the plug-in is.
#include "plugin/identity.hpp"
#include "plugin/macro_list.hpp"

namespace qvx {
namespace {

// Builds the identity texts from the version record that the call's services point to, so that
// pointer must be set before any of these runs. None of them reads a parameter. The rows are
// appended behind whatever the caller's list already holds.
std::string Qvx(MacroCall&, Services& s) {
  return std::string(kNamePrefix) + VersionText(*s.version) + "\r\n" + MacroListText();
}

std::string QvxVer(MacroCall&, Services& s) {
  return std::string(kNamePrefix) + VersionText(*s.version);
}

std::string QvxSver(MacroCall&, Services& s) { return VersionText(*s.version); }

constexpr MacroRow kRows[] = {
    {"QVX", &Qvx, kResultId},
    {"QVXVER", &QvxVer, kResultId},
    {"QVXSVER", &QvxSver, kResultId},
};

}  // namespace

void RegisterIdentityMacros(MacroRows& rows) {
  rows.insert(rows.end(), std::begin(kRows), std::end(kRows));
}

}  // namespace qvx
