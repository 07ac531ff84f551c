// The four letter groups, each a table in which a letter stands as often as it should be drawn.
#include "text/scramble.hpp"

#include <array>

namespace qvx {
namespace text {
namespace {

// "уууеееыааааооооэяяиииюё" and its capitals, in cp1251.
constexpr unsigned char kSmallVowels[] = {243, 243, 243, 229, 229, 229, 251, 224,
                                          224, 224, 224, 238, 238, 238, 238, 253,
                                          255, 255, 232, 232, 232, 254, 184};
constexpr unsigned char kCapitalVowels[] = {211, 211, 211, 197, 197, 197, 219, 192,
                                            192, 192, 192, 206, 206, 206, 206, 221,
                                            223, 223, 200, 200, 200, 222, 168};
// "йцккнннггшщззххфвввпппрррлллдджчсссмммтттбб" and its capitals.
constexpr unsigned char kSmallConsonants[] = {233, 246, 234, 234, 237, 237, 237, 227, 227, 248, 249,
                                              231, 231, 245, 245, 244, 226, 226, 226, 239, 239, 239,
                                              240, 240, 240, 235, 235, 235, 228, 228, 230, 247, 241,
                                              241, 241, 236, 236, 236, 242, 242, 242, 225, 225};
constexpr unsigned char kCapitalConsonants[] = {
    201, 214, 202, 202, 205, 205, 205, 195, 195, 216, 217, 199, 199, 213, 213,
    212, 194, 194, 194, 207, 207, 207, 208, 208, 208, 203, 203, 203, 196, 196,
    198, 215, 209, 209, 209, 204, 204, 204, 210, 210, 210, 193, 193};

struct Group {
  const unsigned char* letters;
  uint32_t size;
};

constexpr Group kGroups[] = {
    {kSmallVowels, sizeof kSmallVowels},
    {kCapitalVowels, sizeof kCapitalVowels},
    {kSmallConsonants, sizeof kSmallConsonants},
    {kCapitalConsonants, sizeof kCapitalConsonants},
};

// The group of each byte, or none; the groups share no letter.
// Then 256 entries of none, for the bytes that are not redrawn.
std::array<const Group*, 512> MakeGroupOf() {
  std::array<const Group*, 512> group_of{};
  for (const Group& g : kGroups)
    for (uint32_t i = 0; i < g.size; ++i) group_of[g.letters[i]] = &g;
  return group_of;
}

}  // namespace

void Scramble(std::string& bytes, int32_t rate, Generator& generator) {
  static const std::array<const Group*, 512> kGroupOf = MakeGroupOf();
  // A local copy of the state: written through char pointers, the shared one would have to be
  // stored and reloaded for every character.
  Generator local = generator;
  // The rate's draw is a coin that a branch would guess wrong about as often as right, so it
  // is folded into the table instead: a byte not redrawn looks up the half with no groups,
  // and the one branch left follows the text wherever the text holds no letters.
  for (char& c : bytes) {
    const size_t keep = static_cast<int32_t>(local.Below(100)) >= rate;
    const Group* g = kGroupOf[static_cast<unsigned char>(c) + 256 * keep];
    if (g != nullptr) c = static_cast<char>(g->letters[local.Below(g->size)]);
  }
  generator = local;
}

}  // namespace text
}  // namespace qvx
