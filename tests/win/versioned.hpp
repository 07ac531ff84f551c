// The version's third part in expected texts: one more than the names the plug-in lists, so
// that a macro added to the list changes it without a test to edit. Each "#" of "1.0.#.1"
// becomes that number.
#pragma once

#include <string>

#include "contract/macro_list.hpp"

namespace qvx {

inline std::string Versioned(std::string text) {
  const std::string count = std::to_string(MacroListNames().size() + 1);
  for (size_t at; (at = text.find('#')) != std::string::npos;) text.replace(at, 1, count);
  return text;
}

}  // namespace qvx
