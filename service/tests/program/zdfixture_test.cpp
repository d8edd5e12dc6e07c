// The fixture tool's files read back by the program's own readers: the configuration by
// cfgread, the model file by the model lookup (the models the bus simulator impersonates),
// and the codeplug images by the decoder, which the encoder turns into the same bytes again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "service/codeplug/cpdecode.h"
#include "service/codeplug/workmodel.h"
#include "service/modelfile/mdf.h"
#include "service/modelfile/model.h"
#include "service/state/config.h"
#include "service/tests/support/encode_fixture.h"

namespace zd418 {
namespace {

class ZdFixture : public test::EncodeTest {
 protected:
  // Runs zdfixture with arguments; true when it succeeded.
  bool fixture(const std::string& args) {
    // The arguments pass through the shell, so callers quote text with backslashes in it. Error
    // output is dropped because some tests make the tool fail on purpose.
    const std::string cmd = std::string(TEST_BIN_DIR) + "/zdfixture " + args + " 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
  }
  std::string file(const std::string& name) { return tmp.path(name); }
};

TEST_F(ZdFixture, ConfigurationReadsBackWithItsValues) {
  ASSERT_TRUE(fixture("cfg " + file("ZD418.CFG") +
                      " --radio 'C:\\ARCH' --repeater 'C:\\REP' --backup 'C:\\BAK' --port 2 --language 3"));
  // Emptied first, so that the values checked below can only come from the file.
  config() = Config{};
  ASSERT_FALSE(cfgread(tmp.folder()));
  const Config& c = config();
  EXPECT_EQ(c.pathText(kPathRadio), "C:\\ARCH");
  EXPECT_EQ(c.pathText(kPathRepeater), "C:\\REP");
  EXPECT_EQ(c.pathText(kPathBackup), "C:\\BAK");
  EXPECT_EQ(c.cfgport, 2);
  EXPECT_EQ(c.cfglanguage, 3);
  // No colour was given on the command line; these are the ones the tool writes by itself.
  EXPECT_EQ(c.color(kColorBack), 1);
  EXPECT_EQ(c.color(kColorText), 14);
}

TEST_F(ZdFixture, BadArgumentsWriteNothing) {
  const char* rows[] = {
      "cfg X --port 3", "cfg X --language 0", "cfg X --colour 2", "codeplug X --memory huge",
      "codeplug X --serial 123", "cfg X --radio", "nothing X",
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    std::string args = row;
    // The first capital X stands for the output path. A row without one would make replace throw,
    // since find then returns npos.
    args.replace(args.find('X'), 1, file("OUT"));
    EXPECT_FALSE(fixture(args));
    EXPECT_TRUE(test::readHostFile(file("OUT")).empty());
  }
  // Unquoted, the backslash is eaten by the shell, so the tool sees "C:" and 64 letters: 66
  // characters, one more than the 65 a path field holds.
  EXPECT_FALSE(fixture("cfg " + file("OUT") + " --radio C:\\" + std::string(64, 'A')));
}

TEST_F(ZdFixture, ModelFileHoldsTheSimulatorsRadios) {
  ASSERT_TRUE(fixture("mdf " + file("ZD418.MDF")));
  struct Row {
    std::uint8_t code1;
    int found;
  } rows[] = {{0x01, 1}, {0x02, 1}, {0x77, 0}};  // normal, large, unknown personality
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code1);
    // The second argument stays the same in each row, so the first code alone decides between
    // found (1) and not found (0).
    EXPECT_EQ(mdfkey(r.code1, 0x10), r.found);
  }
}

TEST_F(ZdFixture, CodeplugsDecodeAndEncodeToTheirOwnBytes) {
  ASSERT_TRUE(fixture("mdf " + file("ZD418.MDF")));
  struct Row {
    const char* memory;
    std::size_t size;
    const char* model;
  } rows[] = {{"small", 512, "ZD418-SMALL"}, {"large", 2560, "ZD418-LARGE"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.memory);
    // The model state outlives a row, so whatever the small image left in extrwlen must not reach
    // the large one.
    cpmodel().extrwlen = 0;
    ASSERT_TRUE(fixture("codeplug " + file("CP.BIN") + " --memory " + r.memory + " --serial 12345ABCDE"));
    const std::vector<std::uint8_t> image = test::readHostFile(file("CP.BIN"));
    ASSERT_EQ(image.size(), r.size);
    // The image opens with the serial number as ten plain characters.
    EXPECT_EQ(std::string(image.begin(), image.begin() + 10), "12345ABCDE");
    ASSERT_EQ(decode(image), kCpDecodeOk);
    EXPECT_EQ(modelstate().modeltext.substr(0, 11), r.model);
    // encode works from the state that decode has just filled, so a field lost or changed on the
    // way in shows up as a differing byte here.
    const std::vector<std::uint8_t> again = encode();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(again, image) << test::differences(again, image);
  }
}

}  // namespace
}  // namespace zd418
