// Loading, storing and counting the statistics record.
#include "stats/lifecycle.hpp"

namespace qvx {
namespace stats {

void Load(Record&, Store&, const Clock&) {}
void Save(const Record&, Store&) {}
void CountMessage(Record&, int32_t, MessageDataCallback) {}

}  // namespace stats
}  // namespace qvx
