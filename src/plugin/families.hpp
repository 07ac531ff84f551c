// The families the plug-in is built from: each appends its table's rows, in the info document's
// order within the family. The registry joins them; nothing below the plug-in names them all.
#pragma once

#include "contract/macro_table.hpp"

namespace qvx {
namespace identity {
void RegisterMacros(MacroRows& rows);
}
namespace text {
void RegisterMacros(MacroRows& rows);
}
namespace message {
void RegisterMacros(MacroRows& rows);
}
namespace datetime {
void RegisterMacros(MacroRows& rows);
}
namespace sysinfo {
void RegisterMacros(MacroRows& rows);
}
namespace stats {
void RegisterMacros(MacroRows& rows);
}
}  // namespace qvx
