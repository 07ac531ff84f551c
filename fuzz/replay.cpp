// Stands in for libFuzzer where the compiler has none (GCC) and in the coverage build: runs the
// target once on each file named, and on each file of a folder named, so that the corpus and
// the kept failures also meet this compiler's sanitizers, and what fuzzing found can be
// measured.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool Replay(const std::string& path, bool quiet) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
    return false;
  }
  const std::vector<uint8_t> input((std::istreambuf_iterator<char>(f)),
                                   std::istreambuf_iterator<char>());
  if (!quiet) std::fprintf(stderr, "replay: %s\n", path.c_str());
  LLVMFuzzerTestOneInput(input.data(), input.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(argv[i], error)) {
      // A folder's inputs in name order, not named one by one: it may hold thousands.
      std::vector<std::string> files;
      for (const auto& entry : fs::directory_iterator(argv[i]))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
      std::sort(files.begin(), files.end());
      for (const std::string& file : files) {
        if (!Replay(file, true)) return 1;
        ++count;
      }
    } else {
      if (!Replay(argv[i], false)) return 1;
      ++count;
    }
  }
  std::printf("replay: %d inputs, no failure\n", count);
  return 0;
}
