// The platform of the native build: fixed, harmless services, so that the exports can be driven
// (by the fuzz target and the export tests) without Windows.
#include <memory>

#include "fakes/fake_clock.hpp"
#include "fakes/fake_store.hpp"
#include "fakes/fake_system.hpp"
#include "plugin/platform.hpp"
#include "stats/lifecycle.hpp"
#include "stats/store.hpp"
#include "sysinfo/system.hpp"

namespace qvx {
namespace platform {

std::unique_ptr<Clock> MakeClock() {
  auto clock = std::make_unique<testing::FakeClock>();
  clock->now = LocalTime{2026, 12, 2, 22, 10, 30, 15, 250};
  clock->ticks = 3723004;
  return clock;
}

LocaleSettings ReadLocale() { return LocaleSettings{}; }

std::optional<std::string> OwnFileVersion() { return std::string("1.0.0.1"); }

bool CanWrite(void*, size_t) { return true; }

}  // namespace platform

namespace sysinfo {
std::unique_ptr<System> MakeSystem() {
  auto system = std::make_unique<testing::FakeSystem>();
  system->record_queries = false;
  return system;
}
}  // namespace sysinfo

namespace stats {
// A store in memory: the native exports count and keep their figures without a registry.
std::unique_ptr<Store> MakeStore() { return std::make_unique<testing::FakeStore>(); }
// There is no window to show natively.
void RunSetup(Services&) {}
}  // namespace stats

}  // namespace qvx
