// What the statistics macros and the setup dialog compute from the record: the start moment,
// the seconds since it, the reset, the elapsed-time text and the dialog's figures.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "contract/stats_record.hpp"

namespace qvx {
namespace stats {

// A start moment that is no date and time; it can only come from values edited outside the
// plug-in before a load replaced them, or from a record that was never loaded.
struct ConversionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

LocalTime StartMoment(const Record& record);
bool HasValidStart(const Record& record);
void SetStart(Record& record, const LocalTime& moment);

// Whole seconds between now and the start moment, whichever comes first; throws
// ConversionError for an invalid start moment.
int64_t ElapsedSeconds(const Record& record, const Clock& clock);

// Clears the counters and starts a new period at `now`, to replace what is stored at the next
// save.
void Reset(Record& record, const LocalTime& now);

// "1 дн 01 ч 01 мин 01 с": the zero parts are left out, "0 с" for no time at all.
std::string ElapsedText(int64_t seconds);

// The six lines the dialog shows: the start moment with the elapsed seconds, the letter count
// and the four sizes in bytes.
std::vector<std::string> RefrLines(const Record& record, int64_t elapsed_seconds);

}  // namespace stats
}  // namespace qvx
