// Joins the families' tables once and indexes them by name.
#include "plugin/registry.hpp"

#include <unordered_map>

namespace qvx {

const MacroRows& AllMacros() {
  static const MacroRows kRows = [] {
    MacroRows rows;
    RegisterIdentityMacros(rows);
    text::RegisterMacros(rows);
    message::RegisterMacros(rows);
    datetime::RegisterMacros(rows);
    sysinfo::RegisterMacros(rows);
    stats::RegisterMacros(rows);
    return rows;
  }();
  return kRows;
}

const MacroRow* FindMacro(std::string_view key) {
  static const std::unordered_map<std::string_view, const MacroRow*> kIndex = [] {
    std::unordered_map<std::string_view, const MacroRow*> index;
    for (const MacroRow& row : AllMacros()) index.emplace(row.name, &row);
    return index;
  }();
  auto it = kIndex.find(key);
  return it == kIndex.end() ? nullptr : it->second;
}

}  // namespace qvx
