// The statistics record as the host's threads share it: the counting hook, the macros, the setup
// dialog, the load at start and the store at the end. Every change and every read is one step
// under one lock, so that no message is lost and no figure mixes two states of the record; the
// lock is held for the copy or the change alone, never across a call to the host or the store.
#pragma once

#include "common/lock.hpp"
#include "contract/stats_record.hpp"

namespace qvx {
namespace stats {

class SharedRecord {
 public:
  SharedRecord() = default;
  explicit SharedRecord(const Record& record) : record_(record) {}

  // The record as it stands, taken whole.
  Record Read() const {
    Hold hold(lock_);
    return record_;
  }
  // Runs change(record) as one step; what it throws leaves the lock released.
  template <typename F>
  void Change(F&& change) {
    Hold hold(lock_);
    change(record_);
  }

 private:
  mutable Lock lock_;
  Record record_;
};

}  // namespace stats
}  // namespace qvx
