// The plug-in's one state object, built from the platform on first use.
#include "plugin/plugin_state.hpp"

#include "contract/identity.hpp"
#include "plugin/platform.hpp"

namespace qvx {

Services PluginState::MakeServices() {
  Services s;
  s.clock = clock.get();
  s.locale = &locale;
  s.generator = &generator;
  s.system = system.get();
  s.stats = &stats;
  s.store = store.get();
  s.version = &version;
  s.wheel_present = &wheel_present;
  s.report_failure = &platform::ReportFailure;
  return s;
}

PluginState& State() {
  static PluginState state = [] {
    PluginState s;
    s.clock = platform::MakeClock();
    s.system = sysinfo::MakeSystem();
    s.store = stats::MakeStore();
    s.locale = platform::ReadLocale();
    s.version = ParseFileVersion(platform::OwnFileVersion());
    s.wheel_present = sysinfo::WheelPresentAtStart(*s.system);
    return s;
  }();
  return state;
}

}  // namespace qvx
