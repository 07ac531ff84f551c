// The platform of the native build: fixed, harmless services, so that the exports can be driven
// (by the fuzz targets and the export tests) without Windows.
#include "plugin/platform.hpp"

namespace qvx {
namespace platform {
namespace {

// A clock that stands still at one evening in December.
class FixedClock : public Clock {
 public:
  LocalTime Now() const override { return LocalTime{2026, 12, 2, 22, 10, 30, 15, 250}; }
  uint64_t TickCount() const override { return 3723004; }
};

}  // namespace

std::unique_ptr<Clock> MakeClock() { return std::make_unique<FixedClock>(); }

LocaleSettings ReadLocale() { return LocaleSettings{}; }

std::optional<std::string> OwnFileVersion() { return std::string("1.0.0.1"); }

bool CanWrite(void*, size_t) { return true; }

// The native build has no debug output to write to; tests watch the report through Services.
void ReportFailure(const std::string&) {}

}  // namespace platform
}  // namespace qvx
