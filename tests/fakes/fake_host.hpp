// A host for native tests: a data provider whose parameters, numbers and message data a test
// sets, and which records every reference taken and every text handed over.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contract/host_contract.hpp"

namespace qvx {
namespace testing {

struct Write {
  int32_t id;
  std::string text;  // empty when the provider keeps lengths only
  size_t length;
};

class FakeProvider : public ITBPDataProvider {
 public:
  // Parameters by index and message data by id; an index or id not set reads as absent.
  std::vector<std::string> params;
  std::map<int32_t, std::string> data;
  std::map<int32_t, int32_t> numbers;
  // A length to report instead of the true one, by index or id.
  std::map<int32_t, int32_t> reported_length;
  std::optional<int32_t> item_count;
  // Benchmarks keep only the length of what is handed over, so that they time the macro.
  bool keep_texts = true;

  int add_refs = 0;
  int releases = 0;
  std::vector<Write> writes;
  std::vector<int32_t> reads;

  int32_t QVX_STDCALL QueryInterface(const void*, void** object) override {
    if (object) *object = nullptr;
    return static_cast<int32_t>(0x80004002u);  // E_NOINTERFACE
  }
  uint32_t QVX_STDCALL AddRef() override { return static_cast<uint32_t>(++add_refs); }
  uint32_t QVX_STDCALL Release() override { return static_cast<uint32_t>(++releases); }

  int32_t QVX_STDCALL ReadItem(int32_t id, char* buffer, int32_t length) override {
    reads.push_back(id);
    const std::string* text = Find(id);
    if (buffer == nullptr || length < 0) {
      auto r = reported_length.find(id);
      if (r != reported_length.end()) return r->second;
      return text ? static_cast<int32_t>(text->size()) : 0;
    }
    if (!text) return 0;
    const size_t n = std::min(static_cast<size_t>(length), text->size());
    if (n > 0) std::memcpy(buffer, text->data(), n);
    return static_cast<int32_t>(n);
  }
  int32_t QVX_STDCALL WriteItem(int32_t id, const char* text, int32_t length) override {
    const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
    writes.push_back({id, keep_texts ? std::string(text, n) : std::string(), n});
    return length;
  }
  int32_t QVX_STDCALL ReadNumber(int32_t index) override {
    auto it = numbers.find(index);
    return it == numbers.end() ? 0 : it->second;
  }
  int32_t QVX_STDCALL UnusedSlot6() override { return 0; }
  int32_t QVX_STDCALL UnusedSlot7() override { return 0; }
  int32_t QVX_STDCALL ItemCount() override {
    return item_count ? *item_count : static_cast<int32_t>(params.size());
  }
  int32_t QVX_STDCALL UnusedSlot9() override { return 0; }

  bool Balanced() const { return add_refs == releases; }

 private:
  const std::string* Find(int32_t id) const {
    auto it = data.find(id);
    if (it != data.end()) return &it->second;
    if (id >= 0 && static_cast<size_t>(id) < params.size()) return &params[static_cast<size_t>(id)];
    return nullptr;
  }
};

}  // namespace testing
}  // namespace qvx
