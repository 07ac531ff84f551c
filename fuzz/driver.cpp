// Runs one fuzz target on generated and mutated inputs for a bounded time. The targets keep the
// libFuzzer entry point; this driver stands in for libFuzzer because the sources are compiled to
// code page 1251, which only GCC can do. An input that kills the process is written to
// fuzz-crash-<target> before the sanitizer's report ends it.
#include <sanitizer/common_interface_defs.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// Feeds byte strings to the linked target in one process: first the files named on the command
// line, then inputs that Mutator makes from a growing pool until the time is up. Before each call
// the input is copied to g_current, which the two crash hooks write to disk, so setting it must
// come before the call. Reaching the final message means that no input ended the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> g_current;
std::string g_crash_file = "fuzz-crash";

void SaveCurrent() {
  FILE* f = std::fopen(g_crash_file.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(g_current.data(), 1, g_current.size(), f);
  std::fclose(f);
  std::fprintf(stderr, "fuzz: the failing input is in %s\n", g_crash_file.c_str());
}

// A target's own check ends with abort(), which the sanitizers leave alone.
void OnAbort(int) {
  SaveCurrent();
  // Back to the default action first, or the raised signal would enter this handler again instead
  // of ending the process.
  std::signal(SIGABRT, SIG_DFL);
  std::raise(SIGABRT);
}

// An unreadable or empty file gives an empty vector, which still joins the pool and runs as an
// empty input.
std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
}

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  std::vector<uint8_t> Next(const std::vector<std::vector<uint8_t>>& pool) {
    if (pool.empty() || Pick(4) == 0) return Fresh();
    std::vector<uint8_t> v = pool[Pick(pool.size())];
    const int steps = 1 + static_cast<int>(Pick(6));
    for (int i = 0; i < steps; ++i) Mutate(v, pool);
    // Results can go back into the pool and be mutated again, so without this cap of 65,536 bytes
    // sizes could grow from generation to generation.
    if (v.size() > 1 << 16) v.resize(1 << 16);
    return v;
  }

 private:
  // Gives 0 to n - 1, and 0 for n = 0, where the modulo would divide by zero.
  size_t Pick(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }

  std::vector<uint8_t> Fresh() {
    // Mostly short inputs, now and then a long one.
    size_t n = Pick(8) == 0 ? Pick(1 << 14) : Pick(256);
    std::vector<uint8_t> v(n);
    const int style = static_cast<int>(Pick(3));
    for (auto& b : v) {
      if (style == 0)
        b = static_cast<uint8_t>(rng_());
      else if (style == 1)
        b = static_cast<uint8_t>(" \r\n\t\"%(),:;.-0123456789aAzZ\xC0\xFF\xA8"[Pick(26)]);
      else
        b = static_cast<uint8_t>(32 + Pick(96));
    }
    return v;
  }

  void Mutate(std::vector<uint8_t>& v, const std::vector<std::vector<uint8_t>>& pool) {
    switch (Pick(7)) {
      case 0:
        if (!v.empty()) v[Pick(v.size())] ^= static_cast<uint8_t>(1u << Pick(8));
        break;
      case 1:
        if (!v.empty()) v[Pick(v.size())] = static_cast<uint8_t>(rng_());
        break;
      case 2:
        v.insert(v.begin() + static_cast<long>(Pick(v.size() + 1)), static_cast<uint8_t>(rng_()));
        break;
      case 3:
        if (!v.empty()) v.erase(v.begin() + static_cast<long>(Pick(v.size())));
        break;
      case 4: {  // splice a piece of another input
        const auto& o = pool[Pick(pool.size())];
        if (o.empty()) break;
        // Keeps from + len within o: with 10 bytes and from = 7, len is 1 to 3. v is Next's own
        // copy, so inserting does not disturb o.
        size_t from = Pick(o.size()), len = 1 + Pick(o.size() - from);
        v.insert(v.begin() + static_cast<long>(Pick(v.size() + 1)),
                 o.begin() + static_cast<long>(from), o.begin() + static_cast<long>(from + len));
        break;
      }
      case 5: {  // an extreme 32-bit value
        static const uint32_t kValues[] = {0,          1,          0x7FFFFFFF, 0x80000000,
                                           0xFFFFFFFF, 0x7FFFFFFE, 256,        65535};
        uint32_t x = kValues[Pick(8)];
        size_t at = Pick(v.size() + 1);
        v.insert(v.begin() + static_cast<long>(at), reinterpret_cast<uint8_t*>(&x),
                 reinterpret_cast<uint8_t*>(&x) + 4);
        break;
      }
      default:  // repeat a piece
        if (!v.empty() && v.size() < 1 << 14) {
          size_t from = Pick(v.size()), len = 1 + Pick(std::min<size_t>(64, v.size() - from));
          // A copy is needed because insert may not take its source range from the vector it
          // grows. At most 31 repeats of 64 bytes add 1,984 bytes.
          std::vector<uint8_t> piece(v.begin() + static_cast<long>(from),
                                     v.begin() + static_cast<long>(from + len));
          for (size_t k = Pick(32); k > 0; --k) v.insert(v.end(), piece.begin(), piece.end());
        }
    }
  }

  std::mt19937_64 rng_;
};

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  uint64_t seed = 1;
  std::vector<std::vector<uint8_t>> pool;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--crash-file") && i + 1 < argc)
      g_crash_file = argv[++i];
    else
      pool.push_back(ReadFile(argv[i]));  // seed inputs, or one crashing input to replay
  }
  __sanitizer_set_death_callback(&SaveCurrent);
  std::signal(SIGABRT, &OnAbort);
  for (const auto& input : pool) {
    g_current = input;
    LLVMFuzzerTestOneInput(g_current.data(), g_current.size());
  }
  Mutator mutator(seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  uint64_t runs = 0;
  // The clock is read once per 64 inputs, so a run can overshoot by the rest of a batch. With
  // --seconds 0 only the pool is replayed.
  while (std::chrono::steady_clock::now() < end) {
    for (int k = 0; k < 64; ++k, ++runs) {
      g_current = mutator.Next(pool);
      LLVMFuzzerTestOneInput(g_current.data(), g_current.size());
      // Every seventh input joins, whatever the target did with it; input 0 does, so an empty pool
      // is filled at once and later inputs can be mutations.
      if (pool.size() < 4096 && runs % 7 == 0) pool.push_back(g_current);
    }
  }
  std::printf("fuzz: %llu inputs in %.0f s, no failure\n", static_cast<unsigned long long>(runs),
              seconds);
  return 0;
}
