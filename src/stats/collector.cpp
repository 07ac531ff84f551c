// Loading, storing and counting the statistics record. The stored form is the decimal text of
// each field; the sizes are written with all 64 bits, so that totals beyond 2 GiB survive.
#include <limits>
#include <optional>

#include "common/checked.hpp"
#include "stats/lifecycle.hpp"
#include "stats/statistics.hpp"

namespace qvx {
namespace stats {
namespace {

// The order in which the start fields are read and written.
uint16_t Record::*const kStartFields[] = {&Record::year,       &Record::day,    &Record::month,
                                          &Record::hour,       &Record::minute, &Record::second,
                                          &Record::millisecond};
constexpr std::string_view kStartNames[] = {"stYear", "stDay", "stMonth", "stHour",
                                            "stMin",  "stSec", "stMsec"};

int64_t Record::*const kSizeFields[] = {&Record::total_size, &Record::header_size,
                                        &Record::text_size, &Record::attachment_size};
constexpr std::string_view kSizeNames[] = {"stTotalSize", "stHeaderSize", "stTextSize",
                                           "stAttSize"};

constexpr std::string_view kLetterCountName = "stLetterCount";

// A decimal integer with an optional sign and nothing else, within [low, high].
std::optional<int64_t> ParseDecimal(std::string_view text, int64_t low, int64_t high) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) return std::nullopt;
  // Accumulated as a negative number, whose range holds the most negative value too.
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (__builtin_mul_overflow(value, 10, &value) || __builtin_sub_overflow(value, c - '0', &value))
      return std::nullopt;
  }
  if (!negative) {
    if (value == std::numeric_limits<int64_t>::min()) return std::nullopt;
    value = -value;
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<int64_t> Find(const StoredTexts& texts, std::string_view name, int64_t low,
                            int64_t high) {
  auto it = texts.find(name);
  if (it == texts.end()) return std::nullopt;
  return ParseDecimal(it->second, low, high);
}

// Adds a size the host reported; a negative answer means the host could not measure the part.
void AddSize(int64_t& counter, int32_t size) {
  if (size > 0) counter = CheckedAdd(counter, static_cast<int64_t>(size));
}

// What Load reads from the store, with the moment it was read at.
struct Stored {
  std::optional<StoredTexts> texts;
  LocalTime now;
};

Stored ReadStore(Store& store, const Clock& clock) {
  const LocalTime now = clock.Now();
  std::vector<std::string_view> names(std::begin(kStartNames), std::end(kStartNames));
  names.push_back(kLetterCountName);
  names.insert(names.end(), std::begin(kSizeNames), std::end(kSizeNames));
  return {store.Read(names), now};
}

void Apply(Record& record, const Stored& stored) {
  const LocalTime& now = stored.now;
  if (stored.texts) {
    const StoredTexts& texts = *stored.texts;
    record.storable = true;
    SetStart(record, now);
    for (size_t i = 0; i < std::size(kStartFields); ++i) {
      if (auto v = Find(texts, kStartNames[i], 0, 65535))
        record.*kStartFields[i] = static_cast<uint16_t>(*v);
    }
    record.letter_count =
        static_cast<int32_t>(Find(texts, kLetterCountName, INT32_MIN, INT32_MAX).value_or(0));
    for (size_t i = 0; i < std::size(kSizeFields); ++i) {
      record.*kSizeFields[i] = Find(texts, kSizeNames[i], std::numeric_limits<int64_t>::min(),
                                    std::numeric_limits<int64_t>::max())
                                   .value_or(0);
    }
  }
  // Whatever the store held, the period needs a start that is a real moment, or every figure
  // built from it would fail.
  if (!HasValidStart(record)) SetStart(record, now);
}

// The sizes the host reports for one message, in the order it is asked for them.
struct MessageSizes {
  int32_t header, total, text, attachments;
};

MessageSizes AskSizes(intptr_t message, MessageDataCallback callback) {
  MessageSizes m;
  m.header = callback(message, kHeaderSizeId, nullptr, -1);
  m.total = callback(message, kTotalSizeId, nullptr, -1);
  m.text = callback(message, kTextSizeId, nullptr, -1);
  m.attachments = callback(message, kAttachmentSizeId, nullptr, -1);
  return m;
}

// The counters in that order, then the letter; an overflow stops there, keeping what came before.
void Add(Record& record, const MessageSizes& m) {
  AddSize(record.header_size, m.header);
  AddSize(record.total_size, m.total);
  AddSize(record.text_size, m.text);
  AddSize(record.attachment_size, m.attachments);
  record.letter_count = CheckedAdd(record.letter_count, int32_t{1});
}

}  // namespace

void Load(Record& record, Store& store, const Clock& clock) {
  Apply(record, ReadStore(store, clock));
}

void Load(SharedRecord& record, Store& store, const Clock& clock) {
  const Stored stored = ReadStore(store, clock);
  record.Change([&](Record& r) { Apply(r, stored); });
}

void Save(const Record& record, Store& store) {
  if (!record.storable) return;
  std::vector<NamedText> values;
  for (size_t i = 0; i < std::size(kStartFields); ++i)
    values.emplace_back(kStartNames[i], std::to_string(record.*kStartFields[i]));
  values.emplace_back(kLetterCountName, std::to_string(record.letter_count));
  for (size_t i = 0; i < std::size(kSizeFields); ++i)
    values.emplace_back(kSizeNames[i], std::to_string(record.*kSizeFields[i]));
  // A store that cannot be written loses this run's figures but must not trouble the host.
  store.Write(values);
}

void Save(const SharedRecord& record, Store& store) { Save(record.Read(), store); }

void CountMessage(Record& record, intptr_t message, MessageDataCallback callback) {
  if (callback == nullptr) return;
  Add(record, AskSizes(message, callback));
}

void CountMessage(SharedRecord& record, intptr_t message, MessageDataCallback callback) {
  if (callback == nullptr) return;
  const MessageSizes sizes = AskSizes(message, callback);
  record.Change([&](Record& r) { Add(r, sizes); });
}

}  // namespace stats
}  // namespace qvx
