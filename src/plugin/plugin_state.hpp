// What lives across calls: the statistics record, the version record, the generator and the
// locale snapshot, with the platform services they are read from. Made on first use by an
// export, never under the loader lock.
#pragma once

#include <memory>

#include "common/clock.hpp"
#include "common/generator.hpp"
#include "common/locale_settings.hpp"
#include "contract/macro_table.hpp"
#include "contract/stats_record.hpp"
#include "contract/stats_store.hpp"
#include "contract/system.hpp"
#include "contract/stats_shared_record.hpp"

namespace qvx {

struct PluginState {
  // Everything from the platform.
  PluginState();

  std::unique_ptr<Clock> clock;
  std::unique_ptr<sysinfo::System> system;
  std::unique_ptr<stats::Store> store;
  LocaleSettings locale;
  VersionRecord version;
  Generator generator;
  stats::SharedRecord stats;
  bool wheel_present = false;

  Services MakeServices();
};

PluginState& State();

}  // namespace qvx
