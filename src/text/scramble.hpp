// Garbling Russian text: letters redrawn at random, vowels as vowels and consonants as
// consonants, each keeping its case.
#pragma once

#include <cstdint>
#include <string>

#include "common/generator.hpp"

namespace qvx {
namespace text {

// Every byte draws from 0 to 99 and, when the draw is below `rate`, is redrawn from its
// letter group; bytes of no group stay. Works in place and keeps the length.
void Scramble(std::string& bytes, int32_t rate, Generator& generator);

}  // namespace text
}  // namespace qvx
