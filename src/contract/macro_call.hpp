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

// Room for reading one parameter after another: it grows to the longest length reported and is
// never cleared, so reading costs only what the host writes into it.
class ReadBuffer {
 public:
  // At least `size` bytes, of unspecified contents.
  char* Room(size_t size);

 private:
  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0;
};

class MacroCall {
 public:
  MacroCall(ITBPDataProvider& data, ITBPDataProvider& params) : data_(data), params_(params) {}

  // The parameter's bytes before the first NUL; a reported length of 0 or less reads as empty.
  std::string TextParam(int32_t index);
  // The same text read through `buffer`: only the bytes the host says it wrote are looked at.
  // The view lives until the buffer's next use.
  std::string_view TextParam(int32_t index, ReadBuffer& buffer);
  // The parameter's first byte; `preset` stands when the host writes nothing.
  char CharParam(int32_t index, char preset);
  int32_t NumberParam(int32_t index);
  int32_t ParamCount();
  // The datum's bytes before the first NUL, read from the message being answered.
  std::string MessageDatum(int32_t id);
  // All the bytes the host reports for the parameter, NULs included.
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

// The bytes the host fills for `id`, NULs included; shared by parameters and message data.
std::string ReadAllBytes(ITBPDataProvider& provider, int32_t id);

}  // namespace qvx
