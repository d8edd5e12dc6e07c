// Fuzz target: model definition files of any content through the lookups, the listings, the
// check and an update code, which must answer with their result codes and never crash, read
// out of bounds or leave the file open.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "service/modelfile/mdf.h"
#include "service/modelfile/model.h"
#include "service/pc/platform.h"
#include "service/program/context.h"
#include "service/tests/support/fuzz_support.h"
#include "tools/fuzz/fuzzdriver.h"

namespace {

using namespace zd418;

// Runs a listing to its end; it must end within the entries it can have.
template <typename Call>
void drain(Call call, int limit) {
  std::string text;
  int n = 0;
  for (int cont = 0; call(text, cont) >= 0; cont = 1) test::require(++n <= limit, "listing ends");
  test::require(mdfstate().fd == -1, "listing closes the file");
}

std::string updateCode(const std::uint8_t* data, std::size_t size) {
  static const char kSymbols[] = "123456789ABCDEFGHJKLMNPQRSTUVWXY";
  std::string code;
  for (std::size_t i = 0; i < size && code.size() < 30; ++i) code += kSymbols[data[size - 1 - i] % 32];
  return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static test::NoSyncFs fs;
  resetContext();
  platform().drives.setDrive('C', test::fuzzFolder(), true);
  mdfstate().fs = &fs;
  std::ofstream(test::fuzzFolder() + "/ZD418.MDF", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::uint8_t c1 = size > 41 ? data[41] : 1, c2 = size > 40 ? data[40] : 0x10;
  int r = modeldec(c1, c2);
  test::require(r >= -1 && r <= 1, "modeldec result");
  test::require(r == 1 || modelstate().modeltext.empty(), "no model text without a model");
  std::array<std::uint8_t, 18> buf{};
  r = mdffind(c1, c2, buf);
  test::require(r >= 0 && r <= 3, "mdffind result");
  drain([&](std::string& t, int c) { return mdflist(t, c2, c); }, 256);
  drain([&](std::string& t, int c) { return mdfrange(t, c2, 1, c); }, 256);
  drain([&](std::string& t, int c) { return mdfnext(t, c2, 1, 0, c); }, 65535);
  modelstate().radioCode2 = c2;
  drain([&](std::string& t, int c) { return mdflist2(t, c); }, 1);
  r = mdfsum();
  test::require(r >= -1 && r <= 255, "mdfsum range");
  std::string error;
  r = mdfupdate(updateCode(data, size), error);
  test::require(r >= -1 && r <= 4, "mdfupdate result");
  test::require(mdfstate().fd == -1, "update closes the file");
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  // Directory, one family name, one description, one band, one data record, two models.
  std::string f(40, '\0');
  auto put = [&](int s, unsigned off, unsigned size, unsigned count) {
    f[8 * s] = static_cast<char>(off), f[8 * s + 1] = static_cast<char>(off >> 8);
    f[8 * s + 4] = static_cast<char>(size), f[8 * s + 6] = static_cast<char>(count);
  };
  put(0, 40, 14, 1), put(1, 54, 14, 2), put(2, 82, 13, 1), put(3, 95, 16, 2), put(4, 127, 21, 2);
  f += "ZD418         " + std::string("NONE          ") + "UHF MOBILE    ";
  f += std::string("\x4E\x0F\xCC\x10\x4E\x0F\xCC\x10\x4E\x0F\xCC\x10\x04", 13);
  f += std::string(32, '\x11');
  f += std::string("\x00\x01\x01", 3) + "ZD418-ONE   " + std::string("\x00\x01\x10\x19\x04\x04", 6);
  f += std::string("\x00\x02\x01", 3) + "ZD418-TWO   " + std::string("\x00\x00\x20\x19\x00\x84", 6);
  return {f};
}
