// The shape of a macro: a plain function from its call and the plug-in's services to its result
// text, and the row that names, documents and exemplifies it. Each family's file holds its rows
// below their functions and registers them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.hpp"
#include "common/generator.hpp"
#include "common/locale_settings.hpp"
#include "contract/macro_call.hpp"
#include "contract/stats_record.hpp"
#include "contract/stats_shared_record.hpp"
#include "contract/stats_store.hpp"
#include "contract/system.hpp"

namespace qvx {

struct VersionRecord {
  std::string short_version;  // the first two parts of the file version, "0.6"
  std::string build = "0";    // the part after the third dot, "38"
};

// What a macro may consult besides its parameters. Tests fill only what the macro under test
// needs; the plug-in fills everything.
struct Services {
  const Clock* clock = nullptr;
  const LocaleSettings* locale = nullptr;
  Generator* generator = nullptr;
  sysinfo::System* system = nullptr;
  stats::SharedRecord* stats = nullptr;
  stats::Store* store = nullptr;
  const VersionRecord* version = nullptr;
  // Set at start from the system and from the moment the setup dialog has seen a wheel message.
  bool* wheel_present = nullptr;
  // Where a failed macro leaves its one line for the user to see (the system's debug output in
  // the plug-in); none in tests that do not ask for it.
  void (*report_failure)(const std::string& line) = nullptr;
};

using MacroFunction = std::string (*)(MacroCall& call, Services& services);

// The parts of the info document a macro's entry appears in, in the document's order.
enum class InfoSection { kGeneral, kSystem, kStorage, kMessage, kText, kStatistics };

// A call as a template author writes it, and what it gives. A row's result is fixed unless it
// says it varies (with the clock, the machine, the message, the statistics or chance), so that
// a row that forgets its example fails the example test instead of passing unseen.
struct MacroExample {
  std::string_view call;    // "%QVXREVERSE(\"ab\")"
  std::string_view result;  // the exact result of a fixed row
  bool fixed = true;
};

constexpr MacroExample Fixed(std::string_view call, std::string_view result) {
  return {call, result, true};
}
constexpr MacroExample Varies(std::string_view call) { return {call, {}, false}; }

// The one description of a macro: the dispatcher runs it, the info document describes it from
// its section, signature and sentence, and the example test runs its example. Each row stands
// below its function in the family's file.
struct MacroRow {
  std::string_view name;  // upper case, as the host's key is compared
  MacroFunction run;
  int32_t result_id;
  InfoSection section;
  std::string_view signature;  // "(\"Text\", Char)"; empty for a macro without parameters
  std::string_view sentence;   // the entry after the dash, cp1251 HTML
  MacroExample example;
};

using MacroRows = std::vector<MacroRow>;

}  // namespace qvx
