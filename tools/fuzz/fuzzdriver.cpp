// A small deterministic fuzz driver: feeds the target random inputs and mutations of its
// seeds and of earlier inputs for a fixed number of rounds. A crash or sanitizer report ends
// the run with a failure; the run is deterministic for a seed, so the same --seed and
// --rounds reproduce it under a debugger.
#include "fuzzdriver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

__attribute__((weak)) std::vector<std::string> fuzzSeeds() { return {}; }

namespace {

std::string randomInput(std::mt19937& rng) {
  std::uniform_int_distribution<int> len(0, 4096);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(static_cast<std::size_t>(len(rng)), '\0');
  for (char& c : s) c = static_cast<char>(byte(rng));
  return s;
}

std::string mutate(std::string s, std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_int_distribution<int> byte(0, 255);
  int steps = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < steps; ++i) {
    std::size_t pos = s.empty() ? 0 : rng() % s.size();
    switch (kind(rng)) {
      case 0: if (!s.empty()) s[pos] = static_cast<char>(s[pos] ^ (1 << (rng() % 8))); break;
      case 1: if (!s.empty()) s[pos] = static_cast<char>(byte(rng)); break;
      case 2: s.insert(pos, 1, static_cast<char>(byte(rng))); break;
      case 3: if (!s.empty()) s.erase(pos, 1 + rng() % 16); break;
      case 4: s.resize(pos); break;
      default: if (!s.empty()) s.insert(pos, s.substr(rng() % s.size(), 1 + rng() % 32)); break;
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  long rounds = 10000;
  unsigned seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atol(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::atol(argv[i + 1]));
  }
  std::mt19937 rng(seed);
  std::vector<std::string> pool = fuzzSeeds();
  for (const std::string& s : pool) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  }
  for (long r = 0; r < rounds; ++r) {
    bool fromPool = !pool.empty() && (rng() % 4 != 0);
    std::string input = fromPool ? mutate(pool[rng() % pool.size()], rng) : randomInput(rng);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    if (pool.size() < 256 && rng() % 16 == 0) pool.push_back(std::move(input));
  }
  std::printf("fuzz: %ld rounds, no failure\n", rounds);
  return 0;
}
