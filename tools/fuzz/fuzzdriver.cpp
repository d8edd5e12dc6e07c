// A small deterministic fuzz driver: replays every input of the target's corpus folder
// (--corpus: the committed seeds and what coverage-guided runs found, crashes among them),
// then feeds the target random inputs and mutations of its seeds, of the corpus and of earlier
// inputs for a fixed number of rounds. A crash or sanitizer report ends the run with a
// failure; the run is deterministic for a seed, so the same --seed and --rounds reproduce it
// under a debugger. --write-seeds <folder> writes the target's built-in seeds as corpus files.
#include "fuzzdriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Every file of the corpus folder, in name order (a missing folder has none).
std::vector<std::string> readCorpus(const std::string& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file()) names.push_back(e.path());
  std::sort(names.begin(), names.end());
  std::vector<std::string> inputs;
  for (const auto& name : names) {
    std::ifstream in(name, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

int writeSeeds(const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::vector<std::string> seeds = fuzzSeeds();
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(folder + "/seed-" + std::to_string(i), std::ios::binary);
    out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    if (!out) return 1;
  }
  std::printf("fuzz: %zu seeds written to %s\n", seeds.size(), folder.c_str());
  return 0;
}

void run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  long rounds = 10000;
  unsigned seed = 1;
  std::string corpus;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atol(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::atol(argv[i + 1]));
    else if (std::strcmp(argv[i], "--corpus") == 0) corpus = argv[i + 1];
    else if (std::strcmp(argv[i], "--write-seeds") == 0) return writeSeeds(argv[i + 1]);
  }
  std::mt19937 rng(seed);
  std::vector<std::string> pool = fuzzSeeds();
  std::vector<std::string> found = corpus.empty() ? std::vector<std::string>() : readCorpus(corpus);
  pool.insert(pool.end(), found.begin(), found.end());
  for (const std::string& s : pool) run(s);
  const std::size_t poolLimit = pool.size() + 256;
  for (long r = 0; r < rounds; ++r) {
    bool fromPool = !pool.empty() && (rng() % 4 != 0);
    std::string input = fromPool ? mutate(pool[rng() % pool.size()], rng) : randomInput(rng);
    run(input);
    if (pool.size() < poolLimit && rng() % 16 == 0) pool.push_back(std::move(input));
  }
  std::printf("fuzz: %zu corpus inputs and %ld rounds, no failure\n", found.size(), rounds);
  return 0;
}
