// Fuzz driver interface. A fuzz program defines LLVMFuzzerTestOneInput (the libFuzzer entry
// point, so the same file also builds with -fsanitize=fuzzer) and may define fuzzSeeds() to
// give valid inputs that the driver mutates.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Optional: well-formed inputs to start from. The driver's weak default returns none.
std::vector<std::string> fuzzSeeds();

// A property every input must keep: when it fails, the file and line are printed and the
// program aborts, which both drivers report as a crash.
#define FUZZ_CHECK(condition)                                                              \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                        \
    }                                                                                      \
  } while (0)
