// The statistics' part in the plug-in's lifecycle: load at start, count every incoming message,
// store at the end, and the setup dialog.
#pragma once

#include <cstdint>

#include "common/clock.hpp"
#include "plugin/host_contract.hpp"
#include "plugin/macro_table.hpp"
#include "stats/record.hpp"
#include "stats/store.hpp"

namespace qvx {
namespace stats {

void Load(Record& record, Store& store, const Clock& clock);
void Save(const Record& record, Store& store);
void CountMessage(Record& record, intptr_t message, MessageDataCallback callback);
// Shows the setup dialog modally (win32/); returns when it closes.
void RunSetup(Services& services);

}  // namespace stats
}  // namespace qvx
