// Joins the families' tables once and indexes them by name, blind to ASCII letter case.
#include "plugin/registry.hpp"

#include <unordered_map>

#include "common/cp1251_case.hpp"
#include "plugin/families.hpp"

namespace qvx {
namespace {

// The host's key is looked up as written, its ASCII letters folded as they are compared, so a
// call needs no upper-cased copy of it.
struct CaseBlindHash {
  size_t operator()(std::string_view key) const {
    uint32_t h = 2166136261u;
    for (char c : key) h = (h ^ static_cast<unsigned char>(UpperAscii(c))) * 16777619u;
    return h;
  }
};

struct CaseBlindEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
  }
};

}  // namespace

const MacroRows& AllMacros() {
  static const MacroRows kRows = [] {
    MacroRows rows;
    identity::RegisterMacros(rows);
    text::RegisterMacros(rows);
    message::RegisterMacros(rows);
    datetime::RegisterMacros(rows);
    sysinfo::RegisterMacros(rows);
    stats::RegisterMacros(rows);
    return rows;
  }();
  return kRows;
}

const MacroRow* FindMacro(std::string_view name) {
  using Index =
      std::unordered_map<std::string_view, const MacroRow*, CaseBlindHash, CaseBlindEqual>;
  static const Index kIndex = [] {
    Index index;
    for (const MacroRow& row : AllMacros()) index.emplace(row.name, &row);
    return index;
  }();
  auto it = kIndex.find(name);
  return it == kIndex.end() ? nullptr : it->second;
}

}  // namespace qvx
