// The platform services the plug-in's state is made of. The Windows build defines them in the
// win32/ folders; native tests and fuzzing link fakes in their place.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "common/clock.hpp"
#include "common/locale_settings.hpp"

namespace qvx {
namespace platform {

std::unique_ptr<Clock> MakeClock();
LocaleSettings ReadLocale();
// FileVersion of the 041904E3 string table in the plug-in's own file, found through the module
// the host loaded, not by a search for its bare name.
std::optional<std::string> OwnFileVersion();
bool CanWrite(void* buffer, size_t length);
// Leaves one line where a user can see it without a debugger attached to the host: the
// system's debug output on Windows.
void ReportFailure(const std::string& line);

}  // namespace platform
}  // namespace qvx
