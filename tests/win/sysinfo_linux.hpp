// Facts of the Linux machine under Wine, read through the Z: drive that maps its root, and a
// runner of system macros over the real Windows system.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "common/trim.hpp"
#include "fakes/macro_runner.hpp"
#include "sysinfo/win32/win32_system.hpp"

namespace qvx {
namespace testing {

// The whole Linux file at `path` ("/proc/meminfo"), or nullopt where Z: does not reach it.
inline std::optional<std::string> LinuxFile(const std::string& path) {
  std::string windows = "Z:" + path;
  std::replace(windows.begin(), windows.end(), '/', '\\');
  std::ifstream in(windows, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The value after "key:" on the first line that starts with key, trimmed.
inline std::optional<std::string> LinuxField(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    const size_t colon = line.find(':', key.size());
    if (colon == std::string::npos) continue;
    if (Trim(std::string_view(line).substr(key.size(), colon - key.size())).size() != 0) continue;
    return std::string(Trim(std::string_view(line).substr(colon + 1)));
  }
  return std::nullopt;
}

inline std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return s;
}

// Runs macros as the plug-in does, over the Windows system with a quick clock measurement.
struct RealMachine {
  std::unique_ptr<sysinfo::System> system = std::make_unique<sysinfo::win32::Win32System>(50);
  MacroRunner runner;
  RealMachine() {
    runner.services.system = system.get();
    runner.wheel_present = sysinfo::WheelPresentAtStart(*system);
  }
  std::string Run(const std::string& name, std::vector<std::string> params = {}) {
    return runner.Run(name, std::move(params)).Text();
  }
};

}  // namespace testing
}  // namespace qvx
