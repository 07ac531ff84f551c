// The statistics record: the mail counted since the start moment.
#pragma once

#include <cstdint>

namespace qvx {
namespace stats {

struct Record {
  int32_t letter_count = 0;
  int64_t total_size = 0;
  int64_t header_size = 0;
  int64_t attachment_size = 0;
  int64_t text_size = 0;
  uint16_t day = 0;
  uint16_t month = 0;
  uint16_t year = 0;
  uint16_t minute = 0;
  uint16_t hour = 0;
  uint16_t second = 0;
  uint16_t millisecond = 0;
  // Whether this process loaded the record from the store or reset it. Only such a record may
  // be stored: one never read would replace the stored totals with this run's counts alone.
  bool storable = false;
};

}  // namespace stats
}  // namespace qvx
