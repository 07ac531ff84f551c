// The macro entries each family contributes to the info document: HTML fragments in cp1251,
// one "<p><b>%NAME</b>(parameters) — what it gives.</p>" per macro, no line breaks.
#pragma once

#include <string_view>

namespace qvx {
namespace text {
std::string_view InfoEntries();
}
namespace message {
std::string_view InfoEntries();
}
namespace datetime {
std::string_view InfoEntries();
}
namespace sysinfo {
std::string_view SystemInfoEntries();   // processor, memory, screen, input, power, OS, network
std::string_view StorageInfoEntries();  // drives, volumes, files and folders
}  // namespace sysinfo
namespace stats {
std::string_view InfoEntries();
}
}  // namespace qvx
