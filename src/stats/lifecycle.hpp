// The statistics' part in the plug-in's lifecycle: load at start, count every incoming message,
// store at the end, and the setup dialog.
#pragma once

#include <cstdint>

#include "common/clock.hpp"
#include "contract/host_contract.hpp"
#include "contract/macro_table.hpp"
#include "contract/stats_record.hpp"
#include "contract/stats_store.hpp"
#include "contract/stats_shared_record.hpp"

namespace qvx {
namespace stats {

// Replaces the record by the stored one. A store that cannot be read leaves the record as it is,
// counting on in memory.
void Load(Record& record, Store& store, const Clock& clock);
// Writes the record, if it is storable (see Record): loaded or reset in this process.
void Save(const Record& record, Store& store);
void CountMessage(Record& record, intptr_t message, MessageDataCallback callback);

// The same for the record the host's threads share: the store is read or written, and the host
// asked for the message's sizes, before the record is locked for the change or the copy.
void Load(SharedRecord& record, Store& store, const Clock& clock);
void Save(const SharedRecord& record, Store& store);
void CountMessage(SharedRecord& record, intptr_t message, MessageDataCallback callback);
// Shows the setup dialog modally (win32/); returns when it closes.
void RunSetup(Services& services);

}  // namespace stats
}  // namespace qvx
