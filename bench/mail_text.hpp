// Sample mail texts of a given size for the benchmarks, native and Windows alike.
#pragma once

#include <cstddef>
#include <string>

namespace qvx {
namespace bench {

// Russian or Latin mail-like text of exactly `bytes` bytes, lines of about 70 characters, some
// of them quoted; the same bytes on every run.
std::string RussianMailText(size_t bytes);
std::string LatinMailText(size_t bytes);
// Latin mail text with every tenth byte a "#".
std::string DenseText(size_t bytes);
// A header block of about `bytes` bytes: "Received:" fields folded over several lines, with a
// "Subject:" field at the very end.
std::string ReceivedHeaderBlock(size_t bytes);
// A header block of about `bytes` bytes as mail has it: "Received:" fields in the first third,
// the message's own fields ("Subject:" among them) and long notes of filters below.
std::string MessageHeaderBlock(size_t bytes);

}  // namespace bench
}  // namespace qvx
