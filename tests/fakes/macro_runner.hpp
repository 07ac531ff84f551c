// Runs one macro through the dispatcher as the host would, with fake services, and returns what
// was handed over.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/generator.hpp"
#include "common/locale_settings.hpp"
#include "fakes/fake_clock.hpp"
#include "fakes/fake_host.hpp"
#include "plugin/dispatcher.hpp"
#include "contract/macro_table.hpp"

namespace qvx {
namespace testing {

struct MacroRun {
  int32_t result = 0;
  std::vector<Write> writes;
  bool balanced = false;
  // The one text handed over, or "<none>" when nothing or more than one was.
  std::string Text() const { return writes.size() == 1 ? writes[0].text : "<none>"; }
};

class MacroRunner {
 public:
  FakeClock clock;
  LocaleSettings locale;
  Generator generator;
  VersionRecord version;
  bool wheel_present = false;
  Services services;

  MacroRunner() {
    services.clock = &clock;
    services.locale = &locale;
    services.generator = &generator;
    services.version = &version;
    services.wheel_present = &wheel_present;
  }

  MacroRun Run(const std::string& name, FakeProvider& params, FakeProvider& data) {
    MacroRun run;
    run.result = Dispatch(services, name.data(), static_cast<int32_t>(name.size()), &data, &params);
    run.writes = data.writes;
    run.balanced =
        data.Balanced() && params.Balanced() && data.add_refs == 1 && params.add_refs == 1;
    return run;
  }

  MacroRun Run(const std::string& name, std::vector<std::string> params = {}) {
    FakeProvider p, d;
    p.params = std::move(params);
    return Run(name, p, d);
  }
};

// One macro call written as a table row: its name, its parameter texts and its numbers.
struct Call {
  std::string name;
  std::vector<std::string> params;
  std::map<int32_t, int32_t> numbers = {};
};

inline MacroRun RunCall(MacroRunner& runner, const Call& call) {
  FakeProvider params, data;
  params.params = call.params;
  params.numbers = call.numbers;
  return runner.Run(call.name, params, data);
}

}  // namespace testing
}  // namespace qvx
