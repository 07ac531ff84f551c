// The plug-in's one state object, built from the platform on first use.
#include "plugin/plugin_state.hpp"

#include "contract/identity.hpp"
#include "plugin/platform.hpp"

namespace qvx {

// Lends the long-lived state to a call as borrowed pointers, so a Services object must not outlive
// the state, and changes made through it, such as to the statistics, last into later calls.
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

// Members are initialised in the order the struct declares them; system must stay declared before
// wheel_present, whose value is read from it.
PluginState::PluginState()
    : clock(platform::MakeClock()),
      system(sysinfo::MakeSystem()),
      store(stats::MakeStore()),
      locale(platform::ReadLocale()),
      version(ParseFileVersion(platform::OwnFileVersion())),
      wheel_present(sysinfo::WheelPresentAtStart(*system)) {}

PluginState& State() {
  static PluginState state;
  return state;
}

}  // namespace qvx
