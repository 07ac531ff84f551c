// The parameter and message-data reads against every answer a host may give within the
// contract: its fill call may return anything, and it may write fewer bytes than it reported.
// A text is always the written bytes before the first zero; nothing else may reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "contract/macro_call.hpp"
#include "fakes/fake_host.hpp"
#include "shared/host_answers.hpp"

namespace qvx {
namespace {

using testing::FakeProvider;

using testing::Answer;
using testing::BeforeZero;
using testing::kAnswers;
using testing::kWritings;
using testing::Writing;
using testing::Written;

// Reports each item's length (three more for kReportsThreeMore), writes `Written` of it into
// whatever buffer it is given, and answers the fill as told.
class AnsweringProvider : public FakeProvider {
 public:
  Answer answer = Answer::kWritten;
  Writing writing = Writing::kWhole;

  int32_t QVX_STDCALL ReadItem(int32_t id, char* buffer, int32_t length) override {
    const int32_t size = FakeProvider::ReadItem(id, nullptr, -1);
    if (buffer == nullptr || length < 0) return testing::ReportedLength(size, writing);
    std::string whole(static_cast<size_t>(size), '\0');
    if (size > 0) FakeProvider::ReadItem(id, &whole[0], size);
    const std::string written = Written(whole, writing);
    const int32_t n = std::min(length, static_cast<int32_t>(written.size()));
    if (n > 0) std::memcpy(buffer, written.data(), static_cast<size_t>(n));
    return testing::FillAnswer(answer, length, n);
  }
};

// Long before short, so that a room read again would show what the longer one left; a NUL
// inside, an empty and a one-byte item, Cyrillic bytes.
std::vector<std::string> Items() {
  std::string long_text;
  for (int i = 0; long_text.size() < 3000; ++i) long_text += "line " + std::to_string(i) + "\r\n";
  return {long_text,
          "ABCDEFGHIJ",
          "x",
          "",
          std::string("ab\0cd", 5),
          std::string(QVX_TEXT("Щука и ёж")),
          std::string(300, 'q'),
          "abc"};
}

TEST(HostAnswers, EveryReaderTakesTheWrittenBytesWhateverTheFillAnswers) {
  const std::vector<std::string> items = Items();
  for (Writing writing : kWritings) {
    for (Answer answer : kAnswers) {
      SCOPED_TRACE("writing " + std::to_string(static_cast<int>(writing)) + " answer " +
                   std::to_string(static_cast<int>(answer)));
      AnsweringProvider params, data;
      params.answer = data.answer = answer;
      params.writing = data.writing = writing;
      params.params = items;
      data.data = {{kBodyTextId, items[0]}, {kHeaderBlockId, items[1]}};
      MacroCall call(data, params);
      ReadBuffer forward, backward;
      const int32_t count = static_cast<int32_t>(items.size());
      for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const std::string& item = items[static_cast<size_t>(i)];
        const std::string written = Written(item, writing);
        const std::string text = BeforeZero(written);
        EXPECT_EQ(call.TextParam(i), text);
        EXPECT_EQ(call.TextParam(i, forward), text);
        EXPECT_EQ(call.TextParam(count - 1 - i, backward),
                  BeforeZero(Written(items[static_cast<size_t>(count - 1 - i)], writing)));
        // The raw read keeps every reported byte; those not written are zero.
        std::string raw = written;
        raw.resize(writing == Writing::kReportsThreeMore ? item.size() + 3 : item.size(), '\0');
        EXPECT_EQ(call.RawParam(i), raw);
        // The one-character read: the byte the host writes, the preset where it writes none.
        EXPECT_EQ(call.CharParam(i, 'P'), written.empty() ? 'P' : written[0]);
      }
      EXPECT_EQ(call.MessageDatum(kBodyTextId), BeforeZero(Written(items[0], writing)));
      EXPECT_EQ(call.MessageDatum(kHeaderBlockId), BeforeZero(Written(items[1], writing)));
      // An absent parameter: nothing written, whatever length is claimed for it.
      EXPECT_EQ(call.TextParam(count), "");
      EXPECT_EQ(call.TextParam(count, forward), "");
    }
  }
}

// The room the text reads share: whatever the last read left in it, and however large it grew,
// the next read finds all its bytes zero. The sizes cross the short reads' room inside the
// buffer (a page) both ways, before and after the buffer has left it for the heap.
TEST(HostAnswers, ReusedRoomIsZeroWhereverTheLastReadWrote) {
  ReadBuffer buffer;
  const size_t kSizes[] = {100,     50, 4096, 100,  4095,    4097,    4096, 3 << 20,
                           2 << 20, 10, 1,    4096, 3 << 20, 5 << 20, 1};
  for (size_t size : kSizes) {
    char* const room = buffer.ZeroedRoom(size);
    EXPECT_EQ(std::count(room, room + size, '\0'), static_cast<std::ptrdiff_t>(size)) << size;
    std::memset(room, 0xFF, size);
  }
}

}  // namespace
}  // namespace qvx
