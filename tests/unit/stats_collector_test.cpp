// Counting incoming mail, loading and storing the record, the reset and the elapsed seconds.
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/checked.hpp"
#include "fakes/fake_clock.hpp"
#include "fakes/fake_store.hpp"
#include "plugin/exports.hpp"
#include "plugin/plugin_state.hpp"
#include "stats/lifecycle.hpp"
#include "stats/statistics.hpp"

namespace qvx {
namespace stats {
namespace {

using testing::FakeClock;
using testing::FakeStore;

// Counters are set at or just below this value to bring an addition to the edge of 64 bits.
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// What the host's callback answers for each id, and what it was asked.
std::map<int32_t, int32_t> g_answers;
// One question put to the callback. The buffer is noted only as null or not, since a size question
// passes no memory.
struct Ask {
  intptr_t message;
  int32_t id;
  bool null_buffer;
  int32_t length;
};
// Grows with each call of Callback and is emptied by Answer, so a test that counts questions must
// call Answer before each case.
std::vector<Ask> g_asked;

// Notes the question before answering it. An id without an entry answers 0, and count() is asked
// first because operator[] alone would insert that id into the map.
int32_t QVX_STDCALL Callback(intptr_t message, int32_t id, char* buffer, int32_t length) {
  g_asked.push_back({message, id, buffer == nullptr, length});
  return g_answers.count(id) ? g_answers[id] : 0;
}

// Sets the four sizes for the next messages and forgets earlier questions. The arguments go
// header, total, text, attachments, which is not the order Counters takes: Answer(1, 2, 3, 4) on
// an empty record leads to Counters(1, 2, 1, 4, 3).
void Answer(int32_t header, int32_t total, int32_t text, int32_t attachments) {
  g_answers = {{kHeaderSizeId, header},
               {kTotalSizeId, total},
               {kTextSizeId, text},
               {kAttachmentSizeId, attachments}};
  g_asked.clear();
}

// Takes letters, total, header, attachments, text. The four sizes share one type, so swapped
// arguments compile without a word. The start moment keeps the Record's defaults.
Record Counters(int32_t letters, int64_t total, int64_t header, int64_t attachments, int64_t text) {
  Record r;
  r.letter_count = letters;
  r.total_size = total;
  r.header_size = header;
  r.attachment_size = attachments;
  r.text_size = text;
  return r;
}

// Leaves the start moment and the storable flag out, for tests in which only the counting matters;
// SameRecord takes the start in as well.
bool SameCounters(const Record& a, const Record& b) {
  return a.letter_count == b.letter_count && a.total_size == b.total_size &&
         a.header_size == b.header_size && a.attachment_size == b.attachment_size &&
         a.text_size == b.text_size;
}

// Serves as failure message and, through SameRecord, as the comparison itself. A field left out
// here would go unchecked in the load and save tests; the storable flag is one that is not shown.
std::string Show(const Record& r) {
  return std::to_string(r.letter_count) + " T" + std::to_string(r.total_size) + " H" +
         std::to_string(r.header_size) + " A" + std::to_string(r.attachment_size) + " B" +
         std::to_string(r.text_size) + " " + std::to_string(r.day) + "." + std::to_string(r.month) +
         "." + std::to_string(r.year) + " " + std::to_string(r.hour) + ":" +
         std::to_string(r.minute) + ":" + std::to_string(r.second) + "." +
         std::to_string(r.millisecond);
}

// A negative answer adds nothing, yet the letter is still counted. In the last case 10 takes the
// header from -100 to -90, while the total, answered with -5, stays at -100: the rule looks at the
// answer, not at the counter it goes to.
TEST(CountMessage, AddsEachPartInTheHostsOrderAndIgnoresNegativeSizes) {
  struct Case {
    const char* what;
    int32_t header, total, text, attachments;
    Record before, after;
  };
  const Case kCases[] = {
      {"plain sizes", 200, 1500, 1300, 0, Counters(2, 10, 20, 30, 40),
       Counters(3, 1510, 220, 30, 1340)},
      {"zero sizes still count the letter", 0, 0, 0, 0, Counters(0, 0, 0, 0, 0),
       Counters(1, 0, 0, 0, 0)},
      {"-1 from a host that cannot measure drains nothing", -1, -1, -1, -1,
       Counters(5, 100, 100, 100, 100), Counters(6, 100, 100, 100, 100)},
      {"the most negative answer too", INT32_MIN, 7, INT32_MIN, 9, Counters(0, 0, 0, 0, 0),
       Counters(1, 7, 0, 9, 0)},
      {"largest answers add in 64 bits", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX,
       Counters(0, int64_t{INT32_MAX} * 3, 0, 0, 0),
       Counters(1, int64_t{INT32_MAX} * 4, INT32_MAX, INT32_MAX, INT32_MAX)},
      {"counters below zero from a stored record stay as they are", 10, -5, 10, -5,
       Counters(-5, -100, -100, -100, -100), Counters(-4, -100, -90, -100, -90)},
  };
  // The host's identifier comes back whole, all bits of a pointer-sized value.
  const intptr_t kMessage = static_cast<intptr_t>(~static_cast<uintptr_t>(0) / 3 * 2 + 4711);
  for (const auto& c : kCases) {
    Answer(c.header, c.total, c.text, c.attachments);
    Record r = c.before;
    CountMessage(r, kMessage, &Callback);
    EXPECT_TRUE(SameCounters(r, c.after)) << c.what << ": " << Show(r);
    // The loop below indexes four questions, so a different number has to end the test here.
    ASSERT_EQ(g_asked.size(), 4u) << c.what;
    // The order of the questions is part of the expectation, not just their number.
    const int32_t kOrder[] = {kHeaderSizeId, kTotalSizeId, kTextSizeId, kAttachmentSizeId};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(g_asked[i].id, kOrder[i]) << c.what;
      EXPECT_EQ(g_asked[i].message, kMessage) << c.what;
      // A null buffer with length -1 asks for a size alone; no message bytes are fetched for
      // counting.
      EXPECT_TRUE(g_asked[i].null_buffer) << c.what;
      EXPECT_EQ(g_asked[i].length, -1) << c.what;
    }
  }
}

TEST(CountMessage, OverflowLeavesThatCounterAndTheLaterOnesUnchanged) {
  // Steps in the order they are made: header, total, text, attachments, letter count. The host
  // is asked for all four sizes before the record is changed, so always four times.
  struct Case {
    const char* what;
    Record before, after;
  };
  // The sizes are always 10, 20, 30 and 40, and each case puts one counter just too high. For the
  // text, kMax64 - 29 plus 30 is one too many: header and total already have their 10 and 20,
  // while attachments and letter count stay. With kMax64 - 10 the header lands exactly on the
  // limit and all goes through.
  const Case kCases[] = {
      {"header", Counters(0, 0, kMax64 - 5, 0, 0), Counters(0, 0, kMax64 - 5, 0, 0)},
      {"total", Counters(0, kMax64, 0, 0, 0), Counters(0, kMax64, 10, 0, 0)},
      {"text", Counters(0, 0, 0, 0, kMax64 - 29), Counters(0, 20, 10, 0, kMax64 - 29)},
      {"attachments", Counters(0, 0, 0, kMax64 - 39, 0), Counters(0, 20, 10, kMax64 - 39, 30)},
      {"letter count", Counters(INT32_MAX, 0, 0, 0, 0), Counters(INT32_MAX, 20, 10, 40, 30)},
      {"exactly to the largest value is no overflow", Counters(INT32_MAX - 1, 0, kMax64 - 10, 0, 0),
       Counters(INT32_MAX, 20, kMax64, 40, 30)},
  };
  for (const auto& c : kCases) {
    Answer(10, 20, 30, 40);
    Record r = c.before;
    // The letter count is the last step, so a change in it means that no earlier step overflowed.
    // The table needs no separate column for the exception.
    const bool last_ok = c.after.letter_count != c.before.letter_count;
    if (last_ok) {
      EXPECT_NO_THROW(CountMessage(r, 1, &Callback)) << c.what;
    } else {
      EXPECT_THROW(CountMessage(r, 1, &Callback), ArithmeticError) << c.what;
    }
    EXPECT_TRUE(SameCounters(r, c.after)) << c.what << ": " << Show(r);
    // Four questions even when the very first addition fails, which shows that asking is finished
    // before adding begins.
    EXPECT_EQ(g_asked.size(), 4u) << c.what;
  }
}

TEST(CountMessage, TheExportAnswersMinusOneWhateverHappens) {
  // This is the plug-in's own record, shared by all code in the process, so it is saved first and
  // put back at the end for the tests that run later.
  SharedRecord& shared = State().stats;
  // Replaces the whole record inside Change, the same guarded way in that keeps readers from
  // seeing half of it.
  const auto set = [&](const Record& r) { shared.Change([&](Record& x) { x = r; }); };
  const Record saved = shared.Read();
  Answer(1, 2, 3, 4);
  set(Counters(7, 0, 0, 0, 0));
  EXPECT_EQ(TBP_GetSpamScore(9, &Callback), -1);
  // The export answers -1 after a success too, so only the record shows that the message was
  // counted.
  EXPECT_TRUE(SameCounters(shared.Read(), Counters(8, 2, 1, 4, 3))) << Show(shared.Read());
  set(Counters(INT32_MAX, 0, 0, 0, 0));
  EXPECT_EQ(TBP_GetSpamScore(9, &Callback), -1);
  // The letter count overflows last: the four sizes are already added and stay, and the exception
  // does not leave the export.
  EXPECT_TRUE(SameCounters(shared.Read(), Counters(INT32_MAX, 2, 1, 4, 3))) << Show(shared.Read());
  EXPECT_EQ(TBP_GetSpamScore(9, nullptr), -1);
  set(saved);
}

// Every message the same: header 1, total 10, text 4, attachments 5.
int32_t QVX_STDCALL SameSizes(intptr_t, int32_t id, char*, int32_t) {
  // Touches no shared data, unlike Callback, whose g_asked cannot take calls from several threads
  // at once. Any id other than the first three gets the attachment size.
  return id == kHeaderSizeId ? 1 : id == kTotalSizeId ? 10 : id == kTextSizeId ? 4 : 5;
}

// Counting on several threads at once, as a client that fetches several accounts does, while
// another thread reads the record for the macros: nothing is lost, and no read sees a message
// counted in one field and not yet in another.
TEST(CountMessage, ThreadsCountingAtOnceLoseNothingAndEveryReadIsOneState) {
  // Eight threads with 20000 messages each make 160000 letters, so the total must end at 1600000.
  constexpr int kThreads = 8, kEach = 20000;
  SharedRecord shared;
  std::atomic<bool> counting{true};
  std::atomic<int> reads{0}, mixed{0};
  std::thread reader([&] {
    while (counting) {
      const Record r = shared.Read();
      const int64_t n = r.letter_count;
      // All sizes are fixed multiples of the letter count, so a single read can be checked without
      // knowing how far the counting has come.
      if (r.header_size != n || r.total_size != 10 * n || r.text_size != 4 * n ||
          r.attachment_size != 5 * n)
        ++mixed;
      ++reads;
    }
  });
  std::vector<std::thread> counters;
  for (int t = 0; t < kThreads; ++t)
    counters.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) CountMessage(shared, i, &SameSizes);
    });
  // The counting threads end first, so the reader runs beside them the whole time. Clearing the
  // flag before the second join is what lets the reader leave its loop; in the other order the
  // join would wait forever.
  for (auto& c : counters) c.join();
  counting = false;
  reader.join();
  const int64_t n = kThreads * kEach;
  EXPECT_TRUE(SameCounters(shared.Read(), Counters(kThreads * kEach, 10 * n, n, 5 * n, 4 * n)))
      << Show(shared.Read());
  // Without a single read, the zero for mixed states below would prove nothing.
  EXPECT_GT(reads, 0);
  EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
}

// The third number is the day of the week, here Tuesday, and the fourth the day: 17 March 2026,
// 9:45:30.125.
const LocalTime kNow{2026, 3, 2, 17, 9, 45, 30, 125};

// Works on its own copy and returns it, so constants such as kFullRecord can be varied. The order
// is year, month, day with no weekday, unlike LocalTime.
Record WithStart(Record r, int year, int month, int day, int hour, int minute, int second, int ms) {
  r.year = static_cast<uint16_t>(year);
  r.month = static_cast<uint16_t>(month);
  r.day = static_cast<uint16_t>(day);
  r.hour = static_cast<uint16_t>(hour);
  r.minute = static_cast<uint16_t>(minute);
  r.second = static_cast<uint16_t>(second);
  r.millisecond = static_cast<uint16_t>(ms);
  return r;
}

// Repeats kNow by hand; a change to one must be made to both.
Record AtNow(Record r) { return WithStart(r, 2026, 3, 17, 9, 45, 30, 125); }

// Compares counters and start through their text. Records that differ only in the storable flag
// count as the same.
bool SameRecord(const Record& a, const Record& b) { return Show(a) == Show(b); }

// Sets the flag without which Save writes nothing, for records built by hand that were neither
// loaded nor reset.
Record Storable(Record r) {
  r.storable = true;
  return r;
}

TEST(Load, TakesWhatIsStoredAndDefaultsTheRest) {
  const StoredTexts kFull = {
      {"stYear", "2024"},
      {"stDay", "5"},
      {"stMonth", "11"},
      {"stHour", "23"},
      {"stMin", "59"},
      {"stSec", "58"},
      {"stMsec", "999"},
      {"stLetterCount", "42"},
      {"stTotalSize", "5000000000"},
      {"stHeaderSize", "1234"},
      {"stTextSize", "2147483647"},
      {"stAttSize", "-5"},
  };
  // Gives a copy of the full set with some entries changed. The marker "<absent>" removes an
  // entry, which differs from storing an empty text: the one is a missing value, the other a text
  // that is no number.
  auto with = [&](std::map<std::string, std::string> changes) {
    StoredTexts t = kFull;
    for (auto& [k, v] : changes) {
      if (v == "<absent>")
        t.erase(k);
      else
        t[k] = v;
    }
    return t;
  };
  const Record kFullRecord =
      WithStart(Counters(42, 5000000000, 1234, -5, 2147483647), 2024, 11, 5, 23, 59, 58, 999);
  struct Case {
    const char* what;
    StoredTexts stored;
    Record expected;
  };
  // A start field that is missing or does not fit 16 bits is taken from the clock by itself. A
  // moment that fits but cannot exist, such as month 13, is replaced as a whole. The day 65537
  // would be 1 if cut to 16 bits; the expected 17 shows that it is not cut. A counter that cannot
  // be read becomes 0 without touching the others.
  const Case kCases[] = {
      {"nothing stored: the period starts now", {}, AtNow(Counters(0, 0, 0, 0, 0))},
      {"everything stored", kFull, kFullRecord},
      {"missing counters read as 0",
       with({{"stLetterCount", "<absent>"}, {"stAttSize", "<absent>"}}),
       WithStart(Counters(0, 5000000000, 1234, 0, 2147483647), 2024, 11, 5, 23, 59, 58, 999)},
      {"texts that are no numbers read as 0",
       with({{"stLetterCount", "abc"},
             {"stTotalSize", ""},
             {"stHeaderSize", "12x"},
             {"stTextSize", " 5"},
             {"stAttSize", "-"}}),
       WithStart(Counters(0, 0, 0, 0, 0), 2024, 11, 5, 23, 59, 58, 999)},
      {"signed texts", with({{"stLetterCount", "-5"}, {"stHeaderSize", "+17"}}),
       WithStart(Counters(-5, 5000000000, 17, -5, 2147483647), 2024, 11, 5, 23, 59, 58, 999)},
      {"letter count beyond 32 bits reads as 0",
       with({{"stLetterCount", "2147483648"}, {"stTotalSize", "-2147483649"}}),
       WithStart(Counters(0, -2147483649, 1234, -5, 2147483647), 2024, 11, 5, 23, 59, 58, 999)},
      {"sizes hold all of 64 bits, and no more",
       with({{"stTotalSize", "9223372036854775807"},
             {"stHeaderSize", "-9223372036854775808"},
             {"stTextSize", "9223372036854775808"},
             {"stAttSize", "99999999999999999999999"}}),
       WithStart(Counters(42, kMax64, std::numeric_limits<int64_t>::min(), 0, 0), 2024, 11, 5, 23,
                 59, 58, 999)},
      {"a missing start field keeps the load moment's",
       with({{"stYear", "<absent>"}, {"stMsec", "<absent>"}}),
       WithStart(kFullRecord, 2026, 11, 5, 23, 59, 58, 125)},
      {"a start field outside 16 bits reads as absent",
       with({{"stDay", "65537"}, {"stHour", "-1"}, {"stSec", "4294967297"}}),
       WithStart(kFullRecord, 2024, 11, 17, 9, 59, 30, 999)},
      {"an impossible start moment becomes the load moment, counters kept",
       with({{"stMonth", "13"}}), AtNow(kFullRecord)},
      {"hour 24 too", with({{"stHour", "24"}}), AtNow(kFullRecord)},
      {"31 February too", with({{"stMonth", "2"}, {"stDay", "31"}}), AtNow(kFullRecord)},
      {"year 0 too", with({{"stYear", "0"}}), AtNow(kFullRecord)},
      {"millisecond 1000 too", with({{"stMsec", "1000"}}), AtNow(kFullRecord)},
      {"29 February of a leap year is a date", with({{"stMonth", "2"}, {"stDay", "29"}}),
       WithStart(kFullRecord, 2024, 2, 29, 23, 59, 58, 999)},
  };
  FakeClock clock;
  clock.now = kNow;
  for (const auto& c : kCases) {
    FakeStore store;
    store.texts = c.stored;
    Record r = Counters(1, 2, 3, 4, 5);  // whatever was in memory before is replaced
    Load(r, store, clock);
    EXPECT_TRUE(SameRecord(r, c.expected)) << c.what << ": " << Show(r);
    // Loading only reads: even defaults and replaced start moments are not written back.
    EXPECT_TRUE(store.written.empty()) << c.what;
  }
}

TEST(Load, AStoreThatCannotBeReadLeavesTheRecordInMemory) {
  FakeClock clock;
  clock.now = kNow;
  FakeStore store;
  store.readable = false;
  // This record has a valid start, so the failed load has no reason to change any of it, not even
  // towards the clock.
  const Record kKept = WithStart(Counters(3, 4, 5, 6, 7), 2025, 1, 2, 3, 4, 5, 6);
  Record r = kKept;
  Load(r, store, clock);
  EXPECT_TRUE(SameRecord(r, kKept)) << Show(r);
  // A record never loaded has no start yet; it gets the load moment so that figures work.
  Record fresh;
  Load(fresh, store, clock);
  EXPECT_TRUE(SameRecord(fresh, AtNow(Record{}))) << Show(fresh);
}

TEST(Save, WritesTwelveDecimalTextsInOrderAndLoadsBackTheSame) {
  // The last record takes the counters to the ends of their ranges, and the first has no valid
  // start, so the way back through Load differs for it.
  const Record kRecords[] = {
      Storable(Record{}),
      Storable(
          WithStart(Counters(42, 5000000000, 1234, -5, 2147483647), 2024, 11, 5, 23, 59, 58, 999)),
      Storable(WithStart(Counters(INT32_MIN, kMax64, std::numeric_limits<int64_t>::min(), 0, 1),
                         9999, 12, 31, 0, 0, 0, 0)),
  };
  FakeClock clock;
  clock.now = kNow;
  for (const Record& record : kRecords) {
    FakeStore store;
    Save(record, store);
    // The day comes before the month, and the numbers have no leading zeros. The comparison is of
    // a list of pairs, so a changed order fails as well as a changed text.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"stYear", std::to_string(record.year)},
        {"stDay", std::to_string(record.day)},
        {"stMonth", std::to_string(record.month)},
        {"stHour", std::to_string(record.hour)},
        {"stMin", std::to_string(record.minute)},
        {"stSec", std::to_string(record.second)},
        {"stMsec", std::to_string(record.millisecond)},
        {"stLetterCount", std::to_string(record.letter_count)},
        {"stTotalSize", std::to_string(record.total_size)},
        {"stHeaderSize", std::to_string(record.header_size)},
        {"stTextSize", std::to_string(record.text_size)},
        {"stAttSize", std::to_string(record.attachment_size)},
    };
    EXPECT_EQ(store.written, expected) << Show(record);
    // Starts empty, so what it holds afterwards comes from the store or from the clock.
    Record back;
    Load(back, store, clock);
    // The all-zero record has no valid start; only its counters come back as they were.
    if (HasValidStart(record))
      EXPECT_TRUE(SameRecord(back, record)) << Show(back);
    else
      EXPECT_TRUE(SameRecord(back, AtNow(record))) << Show(back);
  }
  // The expected texts above are made from the record itself and would agree with a value already
  // cut to 32 bits. The literals here and below rule that out.
  EXPECT_EQ(kRecords[1].total_size, 5000000000);
  FakeStore store;
  Save(kRecords[1], store);
  EXPECT_EQ(store.texts["stTotalSize"], "5000000000");
  EXPECT_EQ(store.texts["stTextSize"], "2147483647");
  EXPECT_EQ(store.texts["stAttSize"], "-5");
}

TEST(Save, AStoreThatCannotBeWrittenChangesNothing) {
  FakeStore store;
  store.writable = false;
  store.texts = {{"stLetterCount", "9"}};
  // Has to be storable: otherwise Save would stop at the flag and the refusing store would never
  // be tried.
  const Record kRecord = Storable(AtNow(Counters(1, 2, 3, 4, 5)));
  Record r = kRecord;
  EXPECT_NO_THROW(Save(r, store));
  EXPECT_TRUE(SameRecord(r, kRecord));
  EXPECT_EQ(store.texts.size(), 1u);
}

// Stored totals are replaced only by a record that was read from the store, or reset, in this
// process: not by an empty one stored before any load, nor by the counts of a run whose load
// failed; those go on in memory.
TEST(Save, StoresOnlyARecordLoadedOrResetInThisProcess) {
  const StoredTexts kStored = {{"stLetterCount", "6"},
                               {"stTotalSize", "6000"},
                               {"stYear", "2025"},
                               {"stMonth", "4"},
                               {"stDay", "7"}};
  FakeClock clock;
  clock.now = kNow;
  // Header 10, total 100, text 50, attachments 40, so one counted letter is Counters(1, 100, 10,
  // 40, 50).
  Answer(10, 100, 50, 40);
  struct Case {
    const char* what;
    bool readable, load, reset;
    bool stores;
  };
  // A load that succeeded or a reset allows storing, each on its own. Being unreadable does not
  // block a write: after a reset the new record goes into a store whose load had failed.
  const Case kCases[] = {
      {"never loaded", true, false, false, false},
      {"a store that cannot be read", false, true, false, false},
      {"loaded", true, true, false, true},
      {"reset after a failed load", false, true, true, true},
      {"reset, never loaded", true, false, true, true},
  };
  for (const auto& c : kCases) {
    FakeStore store;
    store.texts = kStored;
    store.readable = c.readable;
    Record r;
    // The order is that of a run: load, count, reset, store. The letter counted in between makes
    // the record differ from what is stored, and it must not be enough to allow the write.
    if (c.load) Load(r, store, clock);
    CountMessage(r, 1, &Callback);
    if (c.reset) Reset(r, clock.Now());
    Save(r, store);
    EXPECT_EQ(!store.written.empty(), c.stores) << c.what;
    if (!c.stores) {
      // Compares the whole map, so a stored text that was changed or removed would show even if no
      // write was noted.
      EXPECT_EQ(store.texts, kStored) << c.what;
    }
  }
  // The counts of a run whose load failed are kept in memory.
  FakeStore unreadable;
  unreadable.readable = false;
  Record r;
  Load(r, unreadable, clock);
  CountMessage(r, 1, &Callback);
  EXPECT_TRUE(SameCounters(r, Counters(1, 100, 10, 40, 50))) << Show(r);
}

TEST(Reset, ClearsTheCountersAndStartsNowWithoutStoring) {
  FakeClock clock;
  clock.now = kNow;
  Record r = WithStart(Counters(3, 4, 5, 6, 7), 2020, 1, 2, 3, 4, 5, 6);
  // Reset is given the moment itself and no store, so the cleared record exists in memory until a
  // Save.
  Reset(r, clock.Now());
  EXPECT_TRUE(SameRecord(r, AtNow(Record{}))) << Show(r);
  // The fake clock stands still, so a start taken from it is exactly no time ago.
  EXPECT_EQ(ElapsedSeconds(r, clock), 0);
}

TEST(ElapsedSeconds, CountsWholeSecondsEitherWayAcrossTheCalendar) {
  struct Case {
    LocalTime start, now;
    int64_t seconds;
  };
  // The distance is taken in milliseconds and then cut to whole seconds: from 30.999 to 31.000 is
  // 1 ms and gives 0, although the seconds field went up. From the last second of 2023 to 1 March
  // 2024 it is one second plus 31 and 29 days, 5184001, so the leap day is counted.
  const Case kCases[] = {
      {{2026, 3, 2, 17, 9, 45, 30, 125}, {2026, 3, 2, 17, 9, 45, 30, 125}, 0},
      {{2026, 3, 2, 17, 9, 45, 30, 125}, {2026, 3, 2, 17, 9, 46, 31, 125}, 61},
      // 999 ms are no second yet; 1000 are.
      {{2026, 3, 2, 17, 9, 45, 30, 125}, {2026, 3, 2, 17, 9, 45, 31, 124}, 0},
      {{2026, 3, 2, 17, 9, 45, 30, 999}, {2026, 3, 2, 17, 9, 45, 31, 999}, 1},
      {{2026, 3, 2, 17, 9, 45, 30, 999}, {2026, 3, 2, 17, 9, 45, 31, 0}, 0},
      // A start after now (a clock set back) counts the distance.
      {{2026, 3, 2, 17, 10, 45, 30, 125}, {2026, 3, 2, 17, 9, 45, 30, 125}, 3600},
      {{2023, 12, 0, 31, 23, 59, 59, 0}, {2024, 3, 5, 1, 0, 0, 0, 0}, 5184001},
      {{1, 1, 1, 1, 0, 0, 0, 0}, {9999, 12, 5, 31, 23, 59, 59, 999}, 315537897599},
      // Every second of a long period, which a day count in floating point can lose.
      {{2000, 1, 6, 1, 0, 0, 0, 0}, {2026, 3, 2, 17, 9, 46, 31, 0}, 827055991},
      // 61 s after midnight, which a difference of day values in doubles makes 60.
      {{2026, 3, 2, 17, 0, 0, 0, 0}, {2026, 3, 2, 17, 0, 1, 1, 0}, 61},
  };
  FakeClock clock;
  for (const auto& c : kCases) {
    clock.now = c.now;
    Record r;
    SetStart(r, c.start);
    EXPECT_EQ(ElapsedSeconds(r, clock), c.seconds) << c.start.year << "-" << c.start.month;
  }
  Record never_loaded;
  // A record without a valid start has no distance to measure, so it fails instead of answering 0.
  // Load and Reset both give a start, which is why they have to come first.
  EXPECT_THROW(ElapsedSeconds(never_loaded, clock), ConversionError);
}

}  // namespace
}  // namespace stats
}  // namespace qvx
