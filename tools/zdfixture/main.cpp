// zdfixture: writes the files zd418 needs to run against the bus radio simulator, for tests,
// the demo and newcomers, built by the test support's own builders rather than the program's
// writers, so that a run of the program checks its readers against an independent form.
//
//   zdfixture mdf FILE
//       a model definition file holding the models the simulator impersonates (its "normal"
//       personality is a small-memory radio, "large" a large-memory one) among one model of
//       each kind the program tells apart
//   zdfixture cfg FILE [--radio DIR] [--repeater DIR] [--backup DIR] [--port 1|2]
//                      [--language 1-3]
//       a configuration file with the standard colour scheme and the given folders (DOS
//       paths, at most 65 characters), port and language
//   zdfixture codeplug FILE [--memory small|large] [--serial TEXT]
//                           [--model plain|scan|accessory|signalling]
//       a codeplug image as the encoder writes it: three modes of a VHF radio of the
//       simulator's small-memory (512 bytes) or large-memory (2560 bytes) model; --model scan
//       gives instead the large-memory UHF scan model with three modes, their scan lists and
//       the scan block, --model accessory the small-memory VHF accessory model whose six pins
//       match no package, --model signalling the large-memory UHF model with four modes, two
//       signalling systems, two phone entries and two call list entries (the simulator takes
//       the model from the image's header)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "service/tests/support/canonical_codeplug.h"
#include "service/tests/support/mdf_fixture.h"

namespace zd418::zdfixture {
namespace {

using Options = std::map<std::string, std::string>;

constexpr std::size_t kCfgBytes = 214, kPathField = 66, kPathMax = 65;
// The simulator's radios: model code byte 1 of its small-memory and large-memory radio (code
// byte 2 is 0x10), and the band code of their VHF band.
constexpr std::uint8_t kSmallRadio = 0x01, kLargeRadio = 0x02, kVhfBandCode = 0x44;
// The scan model (large memory, UHF) with its band code, the accessory model (small memory,
// VHF) and the model with signalling, phone memory and a call list (large memory, UHF) of the
// model file.
constexpr std::uint8_t kScanRadio = 0x03, kUhfBandCode = 0x41, kAccessoryRadio = 0x07;
constexpr std::uint8_t kPhoneCallRadio = 0x11;

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr,
               "zdfixture: %s\n"
               "usage: zdfixture mdf FILE\n"
               "       zdfixture cfg FILE [--radio DIR] [--repeater DIR] [--backup DIR] [--port N] [--language N]\n"
               "       zdfixture codeplug FILE [--memory small|large] [--serial TEXT]"
               " [--model plain|scan|accessory|signalling]\n",
               why.c_str());
  std::exit(2);
}

bool known(const std::vector<std::string>& names, const std::string& option) {
  for (const std::string& k : names)
    if (option == "--" + k) return true;
  return false;
}

Options parse(int argc, char** argv, int from, const std::vector<std::string>& names) {
  Options opt;
  for (int i = from; i < argc; i += 2) {
    const std::string option = argv[i];
    if (!known(names, option)) usage("unknown option " + option);
    if (i + 1 >= argc) usage(option + " needs a value");
    opt[option.substr(2)] = argv[i + 1];
  }
  return opt;
}

std::string value(const Options& opt, const std::string& name, const std::string& fallback) {
  auto it = opt.find(name);
  return it == opt.end() ? fallback : it->second;
}

int number(const Options& opt, const std::string& name, int fallback, int low, int high) {
  std::string text = value(opt, name, std::to_string(fallback));
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < low || v > high)
    usage("--" + name + " wants a number from " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int>(v);
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  f.close();
  if (!f) usage("cannot write " + path);
}

void putWord(std::vector<std::uint8_t>& r, std::size_t at, int v) {
  r[at] = static_cast<std::uint8_t>(v & 0xFF);
  r[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A path field: its length, its characters, blanks behind them.
void putPath(std::vector<std::uint8_t>& r, std::size_t at, const std::string& path) {
  if (path.size() > kPathMax) usage("a folder of more than 65 characters: " + path);
  r[at] = static_cast<std::uint8_t>(path.size());
  for (std::size_t i = 1; i < kPathField; ++i)
    r[at + i] = static_cast<std::uint8_t>(i <= path.size() ? path[i - 1] : ' ');
}

// The configuration record: word 0, colours 1-8, the repeater, radio and backup folders,
// port, option word 2, language.
std::vector<std::uint8_t> configRecord(const Options& opt) {
  std::vector<std::uint8_t> r(kCfgBytes, 0);
  const std::uint8_t colours[8] = {15, 12, 14, 11, 15, 15, 15, 1};
  for (std::size_t i = 0; i < 8; ++i) r[2 + i] = colours[i];
  putPath(r, 10, value(opt, "repeater", "C:\\REPEATER"));
  putPath(r, 76, value(opt, "radio", "C:\\ARCHIVE"));
  putPath(r, 142, value(opt, "backup", "C:\\BACKUP"));
  putWord(r, 208, number(opt, "port", 1, 1, 2));
  putWord(r, 210, 2);
  putWord(r, 212, number(opt, "language", 1, 1, 3));
  return r;
}

test::CodeplugPlan plainPlan(const Options& opt) {
  const std::string memory = value(opt, "memory", "small");
  if (memory != "small" && memory != "large") usage("--memory wants small or large");
  const bool large = memory == "large";
  test::CodeplugPlan plan =
      test::canonicalHeader(large ? kLargeRadio : kSmallRadio, large, kVhfBandCode);
  plan.blocks = {test::canonicalVhfModes()};
  return plan;
}

test::CodeplugPlan modelPlan(const Options& opt) {
  const std::string model = value(opt, "model", "plain");
  if (model == "plain") return plainPlan(opt);
  if (opt.count("memory")) usage("--memory is for the plain model only");
  if (model == "scan") {
    test::CodeplugPlan plan = test::canonicalHeader(kScanRadio, true, kUhfBandCode);
    plan.blocks = {test::canonicalUhfScanModes(), test::canonicalScanBlock()};
    return plan;
  }
  if (model == "signalling") {
    test::CodeplugPlan plan = test::canonicalHeader(kPhoneCallRadio, true, kUhfBandCode);
    plan.blocks = {test::canonicalUhfModes(2, false), test::canonicalSignallingBlock(),
                   test::canonicalPhoneBlock(), test::canonicalCallBlock(2)};
    return plan;
  }
  if (model != "accessory") usage("--model wants plain, scan, accessory or signalling");
  test::CodeplugPlan plan = test::canonicalHeader(kAccessoryRadio, false, kVhfBandCode);
  plan.blocks = {test::canonicalVhfModes(), test::canonicalAccessoryBlock()};
  return plan;
}

std::vector<std::uint8_t> codeplugImage(const Options& opt) {
  test::CodeplugPlan plan = modelPlan(opt);
  plan.serial = value(opt, "serial", "4810572931");
  if (plan.serial.size() != 10) usage("--serial wants 10 characters");
  return test::canonicalCodeplug(plan);
}

int run(int argc, char** argv) {
  if (argc < 3) usage("what to write and where");
  const std::string what = argv[1], file = argv[2];
  if (what == "mdf") {
    parse(argc, argv, 3, {});
    writeFile(file, test::standardModels().bytes());
  } else if (what == "cfg") {
    writeFile(file, configRecord(parse(argc, argv, 3, {"radio", "repeater", "backup", "port", "language"})));
  } else if (what == "codeplug") {
    writeFile(file, codeplugImage(parse(argc, argv, 3, {"memory", "serial", "model"})));
  } else {
    usage("unknown kind " + what);
  }
  return 0;
}

}  // namespace
}  // namespace zd418::zdfixture

int main(int argc, char** argv) {
  try {
    return zd418::zdfixture::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zdfixture: %s\n", e.what());
    return 1;
  }
}
