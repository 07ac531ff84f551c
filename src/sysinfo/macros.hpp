// The pure texts the system-information macros are made of, and the registration of each area
// file's rows. Each area file holds its macros with their rows; family.cpp joins the areas.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/macro_table.hpp"
#include "contract/system.hpp"

namespace qvx {
namespace sysinfo {

// Processor.
std::string LongProcessorName(const ProcessorIdentity& cpu);
// Billions of cycles since start, or trillions from 100000 billions on.
std::string CycleCountText(uint64_t uptime_ms, double megahertz, char separator);

// Memory.
std::string MegabytesText(uint64_t bytes, char separator);

// Display, input, power, the system and its BIOS.
std::string BatteryText(const std::optional<PowerStatus>& power, char separator);

// Storage.
// The root path a drive character names ("" for the current directory's drive, the at sign),
// or nullopt when the character names no drive.
std::optional<std::string> DriveRoot(char letter);
// The logical drive strings with every separating NUL made a blank.
std::string DriveListText(std::string buffer);
std::string FilePattern(std::string_view folder, std::string_view mask);
std::string VolumeSerialText(uint32_t serial);

// Each area file's rows, in the info document's order.
void RegisterProcessorMacros(MacroRows& rows);
void RegisterMemoryMacros(MacroRows& rows);
void RegisterDisplayMacros(MacroRows& rows);
void RegisterNetworkMacros(MacroRows& rows);
void RegisterStorageMacros(MacroRows& rows);
void RegisterFolderMacros(MacroRows& rows);

}  // namespace sysinfo
}  // namespace qvx
