// One macro call's view of the host: its parameters and the message being answered, read by
// the host's conventions. Every buffer it takes is its own and goes with it.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "common/text_limit.hpp"
#include "contract/host_contract.hpp"

namespace qvx {

// Room for reading one parameter after another. A host may write fewer bytes than the length it
// reported, so every byte it does not write must read as zero, never as what an earlier read
// left: a read clears the bytes of its room that earlier reads may have written, or that were
// never cleared. Most parameters are short and are read into the buffer itself, so that their
// call takes no room from the heap (under Wine an allocation and its lock cost as much as the
// work on a short text). Room too large to clear cheaply is given back and taken fresh instead,
// since fresh pages come zeroed and cost only what the host writes into them.
class ReadBuffer {
 public:
  ReadBuffer() = default;
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;

  // `size` bytes, all zero.
  char* ZeroedRoom(size_t size);

 private:
  static constexpr size_t kInline = 4096;  // a page: a larger frame costs a probe of the stack
  struct Free {
    void operator()(char* bytes) const;
  };
  std::unique_ptr<char, Free> heap_;
  char* bytes_ = inline_;
  size_t size_ = kInline;
  // The bytes the reads so far let the host write, or that were never cleared; all after them
  // are zero. The inner room is not cleared before a read needs it.
  size_t used_ = kInline;
  char inline_[kInline];
};

class MacroCall {
 public:
  MacroCall(ITBPDataProvider& data, ITBPDataProvider& params) : data_(data), params_(params) {}

  // The parameter's bytes before the first NUL, at most the reported length; a reported length
  // of 0 or less reads as empty. What the host's fill call returns is never looked at: the
  // contract does not say what it means.
  std::string TextParam(int32_t index);
  // The same text read through `buffer`. The view lives until the buffer's next use.
  std::string_view TextParam(int32_t index, ReadBuffer& buffer);
  // The parameter's first byte; `preset` stands when the host writes nothing.
  char CharParam(int32_t index, char preset);
  int32_t NumberParam(int32_t index);
  int32_t ParamCount();
  // The datum's bytes before the first NUL, read from the message being answered.
  std::string MessageDatum(int32_t id);
  // All the bytes the host reports for the parameter, NULs included; those it does not write
  // are zero.
  std::string RawParam(int32_t index);

 private:
  ITBPDataProvider& data_;
  ITBPDataProvider& params_;
};

// The host reported a length the plug-in cannot take. A kind of bad_alloc, as the buffer it
// would need is what cannot be had.
struct HostReadFailed : std::bad_alloc {
  const char* what() const noexcept override { return "host read failed"; }
};

// The reported length's bytes as the host fills them for `id`, NULs included, the unwritten ones
// zero; shared by parameters and message data.
std::string ReadAllBytes(ITBPDataProvider& provider, int32_t id);

}  // namespace qvx
