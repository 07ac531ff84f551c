// A store in memory: a test sets what is stored and whether it can be read or written, and
// sees every value written in its order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "contract/stats_store.hpp"

namespace qvx {
namespace testing {

class FakeStore : public stats::Store {
 public:
  stats::StoredTexts texts;
  bool readable = true;
  bool writable = true;
  std::vector<std::pair<std::string, std::string>> written;  // in the order written
  int reads = 0;

  std::optional<stats::StoredTexts> Read(const std::vector<std::string_view>& names) override {
    ++reads;
    if (!readable) return std::nullopt;
    stats::StoredTexts out;
    for (auto name : names) {
      auto it = texts.find(name);
      if (it != texts.end()) out.emplace(it->first, it->second);
    }
    return out;
  }

  bool Write(const std::vector<stats::NamedText>& values) override {
    if (!writable) return false;
    for (const auto& v : values) {
      written.emplace_back(std::string(v.first), v.second);
      texts[std::string(v.first)] = v.second;
    }
    return true;
  }
};

}  // namespace testing
}  // namespace qvx
