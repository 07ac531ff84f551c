// The names of the macro list in the host's order. QVXSYSPATH is listed though no macro answers
// it; QVX_CPU answers though it is not listed.
#include "contract/macro_list.hpp"

#include <iterator>

namespace qvx {

// Keeps the macro names in one constant table and serves them as a vector of views and as one text
// joined from that vector. Both are function-local statics: the first call builds them, later
// calls return a reference to the same object. Since the text is built from the vector, reordering
// the table reorders both, and adding a name also changes the count that VersionText puts into the
// version text.
const std::vector<std::string_view>& MacroListNames() {
  // A constant table, copied once: a list of views built element by element costs the DLL
  // code for every name.
  static constexpr std::string_view kOrder[] = {
      "QVX",
      "QVXVER",
      "QVXTIME",
      "QVXDRVFREE",
      "QVXDRVFREEK",
      "QVXDRVFREEM",
      "QVXDRVFREEP",
      "QVXIZVRAT",
      "QVXTRANSLIT",
      "QVXTRANSLIT2",
      "QVXREPLACECHAR",
      "QVXMKLINK",
      "QVXXOR",
      "QVXCPUSPEED",
      "QVXIP",
      "QVXMEMLOAD",
      "QVXTICKCOUNT",
      "QVXMEMTVIRT",
      "QVXMEMAVIRT",
      "QVXMEMTPAGE",
      "QVXMEMAPAGE",
      "QVXMEMTPHYS",
      "QVXMEMAPHYS",
      "QVXUSERNAME",
      "QVXCOMPNAME",
      "QVXSCREENRES",
      "QVXTEMPPATH",
      "QVXSYSPATH",
      "QVXBATT",
      "QVXSTARTUPINFO",
      "QVXMOUSEINFO",
      "QVXDRVLIST",
      "QVXKBD",
      "QVXPRN",
      "QVXMOUSEPOS",
      "QVXTIMELEFT",
      "QVXDAYSLEFT",
      "QVXCPUNAME",
      "QVXCPUNAMEL",
      "QVXCPUVENDOR",
      "QVXDAYSFROM",
      "QVXHOURSFROM",
      "QVXMINSFROM",
      "QVXFILL",
      "QVXCUTON",
      "QVXVOLNAME",
      "QVXVOLSNUM",
      "QVXVOLFS",
      "QVXGETIP",
      "QVXBIOSNAME",
      "QVXBIOSCOPY",
      "QVXBIOSINFO",
      "QVXBIOSDATE",
      "QVXPROCLIST",
      "QVXTASKLIST",
      "QVXWINVER",
      "QVXRCASE",
      "QVXSTRINGS",
      "QVXREPLACE",
      "QVXCITE",
      "QVXDELIVERYTIME",
      "QVXGETHEADER",
      "QVXREVERSE",
      "QVXSCREENDEPTH",
      "QVXSCREENRRATE",
      "QVXCPUTICKS",
      "QVXGETLINKS",
      "QVXPS",
      "QVXKILLCITE",
      "QVXCUTHERE",
      "QVXGFHISTORY",
      "QVXGFCOOKIES",
      "QVXGFICACHE",
      "QVXGFTEMPLATES",
      "QVXGFCFAVORITES",
      "QVXGFAPPDATA",
      "QVXGFPRINTHOOD",
      "QVXGFCAPPDATA",
      "QVXGFCDESKTOP",
      "QVXGFCSTARTUP",
      "QVXGFCPROGRAMS",
      "QVXGFCMENU",
      "QVXGFFONTS",
      "QVXGFNETHOOD",
      "QVXGFDESKTOPD",
      "QVXGFMENU",
      "QVXGFSENDTO",
      "QVXGFRECENT",
      "QVXGFSTARTUP",
      "QVXGFFAVORITES",
      "QVXGFPERSONAL",
      "QVXGFPROGRAMS",
      "QVXGFDESKTOP",
      "QVXGFTEMP",
      "QVXGFSYS",
      "QVXGFWIN",
      "QVXGFPROGRAMFILES",
      "QVXGFCURRENT",
      "QVXGFCOMMON",
      "QVXFILESCOUNT",
      "QVXFILESSIZE",
      "QVXFILESSIZEK",
      "QVXFILESSIZEM",
      "QVXSVER",
      "QVXMKPLAIN",
      "STATCOUNT",
      "STATS",
      "STATMS",
      "STATTIME",
      "STATTIMES",
      "STATTRAFFIC",
  };
  // The views point at string literals, which have static storage, so this copies pointers and
  // lengths but no characters.
  static const std::vector<std::string_view> kNames(std::begin(kOrder), std::end(kOrder));
  return kNames;
}

const std::string& MacroListText() {
  // The lambda runs on the first call only, even when threads race for it; if an allocation
  // throws, the next call builds the text again.
  static const std::string kText = [] {
    std::string text;
    for (auto name : MacroListNames()) {
      text.append(name.data(), name.size());
      // The last name gets its CR LF too, so there is one CR per name: a list of just QVX and
      // QVXVER would hold two CRs, and MacroCount would return 3.
      text += "\r\n";
    }
    return text;
  }();
  return kText;
}

}  // namespace qvx
