// Splitting a text into lines and joining lines back, by the one rule every family shares:
// CR LF, lone CR and lone LF each end a line, a break at the very end opens no empty line,
// and a NUL byte ends the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qvx {

// The text up to its first NUL byte.
std::string_view UpToNul(std::string_view text);

// Views into `text`; they live as long as the text does.
std::vector<std::string_view> SplitLines(std::string_view text);

// Every line followed by CR LF, the last one too; no lines give the empty text.
std::string JoinLines(const std::vector<std::string_view>& lines);
void AppendLine(std::string& out, std::string_view line);

}  // namespace qvx
