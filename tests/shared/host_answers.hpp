// The ways a host may answer a text read that the contract allows, shared by the native test of
// the readers and the Windows test through the DLL: what its fill call returns (the contract says
// only that the call fills the buffer) and how much of the item it writes.
#pragma once

#include <cstdint>
#include <string>

namespace qvx {
namespace testing {

enum class Answer { kZero, kOne, kLength, kWritten, kMinusOne, kHuge };
// All of the item; half of it, with nothing or a zero after it, though the whole length was
// reported; or all of it, having reported three bytes more.
enum class Writing { kWhole, kHalf, kHalfAndZero, kReportsThreeMore };

inline const Answer kAnswers[] = {Answer::kZero,    Answer::kOne,      Answer::kLength,
                                  Answer::kWritten, Answer::kMinusOne, Answer::kHuge};
inline const Writing kWritings[] = {Writing::kWhole, Writing::kHalf, Writing::kHalfAndZero,
                                    Writing::kReportsThreeMore};

// The length the host reports for an item of `size` bytes.
inline int32_t ReportedLength(int32_t size, Writing writing) {
  return writing == Writing::kReportsThreeMore ? size + 3 : size;
}

// The bytes the host puts into the buffer for `item`.
inline std::string Written(const std::string& item, Writing writing) {
  switch (writing) {
    case Writing::kHalf:
      return item.substr(0, item.size() / 2);
    case Writing::kHalfAndZero:
      return item.substr(0, item.size() / 2) + '\0';
    default:
      return item;
  }
}

// The text a reader must take from what was written: the bytes before the first zero.
inline std::string BeforeZero(const std::string& bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

// What an exact host must hand over to give the same text.
inline std::string Exactly(const std::string& item, Writing writing) {
  return BeforeZero(Written(item, writing));
}

// What the fill call returns, having written `written` bytes into a buffer of `length`.
inline int32_t FillAnswer(Answer answer, int32_t length, int32_t written) {
  switch (answer) {
    case Answer::kZero:
      return 0;
    case Answer::kOne:
      return 1;
    case Answer::kLength:
      return length;
    case Answer::kWritten:
      return written;
    case Answer::kMinusOne:
      return -1;
    case Answer::kHuge:
      return INT32_MAX;
  }
  return 0;
}

}  // namespace testing
}  // namespace qvx
