// Stands in for libFuzzer where the compiler has none (GCC): runs the target once on each file
// named, so that the corpus and the kept failures also meet this compiler's sanitizers.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream f(argv[i], std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "replay: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::vector<uint8_t> input((std::istreambuf_iterator<char>(f)),
                                     std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replay: %s\n", argv[i]);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("replay: %d inputs, no failure\n", argc - 1);
  return 0;
}
