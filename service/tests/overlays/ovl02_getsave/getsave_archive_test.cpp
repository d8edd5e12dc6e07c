// GET/SAVE with the archive: SAVE FILE creates the index when asked, files the record (new
// or updated), writes the data file and makes the backup; GET FILE takes the browser's
// choice and decodes it. Faults: no codeplug, a missing folder changed on the screen, a
// full disk, a read-only folder, a data file that is not there. In repeater mode the two
// radios of a generic repeater go into one repeater data file and come back from it.
#include "service/overlays/ovl02_getsave/entry.h"
#include "service/overlays/ovl02_getsave/screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "service/archive/archive.h"
#include "service/archive/arcindex.h"
#include "service/bus/radio.h"
#include "service/codeplug/radiopair.h"
#include "service/codeplug/workmodel.h"
#include "service/keyboard/keycode.h"
#include "service/overlays/ovl02_getsave/getsave.h"
#include "service/overlays/ovl11_common/frame.h"
#include "service/pc/platform.h"
#include "service/program/wiring.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/codeplug_fixture.h"
#include "service/tests/support/fault_fs.h"
#include "service/tests/support/mdf_fixture.h"
#include "service/tests/support/print_support.h"
#include "service/tests/support/screen_support.h"
#include "service/tests/support/temp_drive.h"
#include "service/tests/support/ui_support.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

namespace fs = std::filesystem;
using test::UiTest;

const KeyWord F2 = functionKey(2), F3 = functionKey(3), F7 = functionKey(7), F8 = functionKey(8);
const KeyWord F10 = functionKey(10), Enter = charKey(13);
constexpr const char* kDataFile = "A1234567.890";  // the fixture's serial 1234567890

class GetSaveArchive : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    prepare();
  }
  void prepare() {
    ASSERT_NO_FATAL_FAILURE(test::screensOnDrive(m_drive));
    fs::create_directories(m_drive.path("ARCH"));
    fs::create_directories(m_drive.path("BACKUP"));
    config().setPath(kPathRadio, "C:\\ARCH");
    config().setPath(kPathBackup, "C:\\BACKUP");
    const std::vector<std::uint8_t> image = test::buildCodeplug(test::smallPlan());
    ASSERT_TRUE(ovl02::decodeheld(image));
    m_held = shared().cpimage;
  }
  void newCase() {
    freshCase();
    prepare();
  }
  void run(std::initializer_list<KeyWord> ks) { runKeys(ks, [] { ovl02::getsaveentry(3); }); }
  // A key due well after the decoder's one-second wait (or a timed message's two seconds), so
  // that it is no type-ahead then.
  void afterDecode(KeyWord k) { keyAt(k, m_next + 3000000); }
  // How long a text stayed on the screen from the first frame that showed it (microseconds
  // on the fake clock; 0 when no frame showed it).
  std::int64_t shownFor(const std::string& text) {
    const auto& frames = m_term.frames();
    const auto& times = m_term.frameTimes();
    auto has = [&](std::size_t i) {
      for (int r = 1; r <= 25; ++r)
        if (test::rowBytes(frames[i], r).find(text) != std::string::npos) return true;
      return false;
    };
    std::size_t i = 0;
    while (i < frames.size() && !has(i)) ++i;
    if (i == frames.size()) return 0;
    std::size_t j = i;
    while (j < frames.size() && has(j)) ++j;
    return (j < frames.size() ? times[j] : m_clock.nowMicros()) - times[i];
  }
  std::vector<std::uint8_t> file(const std::string& rel) const { return test::readHostFile(m_drive.path(rel)); }
  // The records of an index as text, 62 bytes each.
  std::vector<std::string> records(const std::string& rel) const {
    std::vector<std::uint8_t> b = file(rel);
    std::vector<std::string> out;
    for (std::size_t at = 194; at + 62 <= b.size(); at += 62) out.emplace_back(b.begin() + at, b.begin() + at + 62);
    return out;
  }

  test::TempDrive m_drive;
  std::array<std::uint8_t, 2560> m_held{};
};

TEST_F(GetSaveArchive, SaveCreatesTheIndexFilesTheRecordWritesTheFileAndMakesTheBackup) {
  shared().cpstate = kCpChanged;
  keys({F7, F2});  // SAVE FILE; pop-up 4: create the index
  text("ACME");
  run({F8, F8, F2, F10});  // save; MAKE BACKUP, which creates the backup index; leave
  EXPECT_TRUE(shown("Archive File Does NOT exist"));
  EXPECT_TRUE(shown("Archive Updated OK.")) << screen();
  EXPECT_EQ(shared().cpstate, kCpHeld);
  const std::vector<std::string> rec = records("ARCH/ZD418.DBF");
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].substr(1, 10), "1234567890");
  EXPECT_EQ(rec[0].substr(11, 11), "ZD418-SMALL");
  EXPECT_EQ(rec[0].substr(27, 12), kDataFile);
  EXPECT_EQ(rec[0].substr(47, 15), "ACME           ");
  EXPECT_EQ(file(std::string("ARCH/") + kDataFile).size(), 512u);
  EXPECT_EQ(file(std::string("BACKUP/") + kDataFile), file(std::string("ARCH/") + kDataFile));
  EXPECT_EQ(records("BACKUP/ZD418.DBF"), rec);
  // The image held is the one saved: its marker and header checksum, the rest as encoded.
  EXPECT_NE(shared().cpimage[16], 0);
}

TEST_F(GetSaveArchive, ASecondSaveUpdatesTheRecordAndGetFileBringsTheCodeplugBack) {
  keys({F7, F2});
  text("ACME");
  run({F8, F10, F10});  // save, ABORT BACKUP
  keys({F7});
  text("BETA");
  keys({F8});
  afterDecode(F10);  // after the two seconds of message 30
  run({F10});
  const std::array<std::uint8_t, 2560> saved = shared().cpimage;
  const std::vector<std::string> rec = records("ARCH/ZD418.DBF");
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].substr(47, 4), "BETA");
  EXPECT_FALSE(fs::exists(m_drive.path(std::string("BACKUP/") + kDataFile)));

  std::string index;
  framestate().arcbrowse = [&index](const std::string& name, std::string& result, int) {
    index = name;
    result = kDataFile;
    shared().keycode = kCodeLeave;
  };
  shared().cpstate = kCpNone;
  uistate().headerModel.clear();
  shared().cpimage.fill(0);
  keys({F3});
  afterDecode(F10);
  run({});
  EXPECT_EQ(index, "ZD418.DBF");
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_NE(uistate().headerModel.find("ZD418-SMALL"), std::string::npos);
  EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 512, shared().cpimage.begin()));
}

// The record of a serial read back by a general dBASE reader: SERIAL, MODEL, FILENAME,
// DATEPGM and CUSTOMER, one record a line.
std::string dbfRecords(const std::string& hostPath) {
  const std::string cmd = "/usr/bin/python3 -c \"import dbfread, sys; [print('|'.join(str(r[f]) for f in "
                          "('SERIAL', 'MODEL', 'FILENAME', 'DATEPGM', 'CUSTOMER'))) "
                          "for r in dbfread.DBF(sys.argv[1])]\" " + hostPath;
  std::string out(1024, '\0');
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "no reader";
  out.resize(std::fread(out.data(), 1, out.size(), p));
  if (pclose(p) != 0) return "reader failed: " + out;
  return out;
}

// Saving a serial already in the archive rewrites its record for the codeplug saved now, the
// model too when the radio's model changed, and lets message 30 be read.
TEST_F(GetSaveArchive, ASerialAlreadyInTheArchiveGetsItsRecordRewritten) {
  struct Case {
    const char* name;
    bool otherModel;  // the second codeplug is of the large model
    const char* record;
  } cases[] = {
      {"same model", false, "1234567890|ZD418-SMALL|A1234567.890|1994-03-07|BETA\n"},
      {"large model over the small one", true, "1234567890|ZD418-LARGE|A1234567.890|1994-03-07|BETA\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(m_drive.path("ARCH"));
    newCase();
    m_clock = FakeClock(test::localTime(1994, 3, 5, 9, 0));
    keys({F7, F2});
    text("ACME");
    run({F8, F10, F10});  // the first save; ABORT BACKUP
    EXPECT_FALSE(shown("S/N Already In Archive."));
    if (c.otherModel) {
      test::CodeplugPlan large = test::smallPlan();  // the same modes, on the large model
      large.large = true;
      large.code1 = 0x02;
      ASSERT_TRUE(ovl02::decodeheld(test::buildCodeplug(large)));
    }
    m_clock = FakeClock(test::localTime(1994, 3, 7, 10, 0));
    keys({F7});
    text("BETA");
    keys({F8});
    afterDecode(F10);  // after the two seconds of message 30
    run({F10});
    EXPECT_GE(shownFor("S/N Already In Archive."), 2000000) << "message 30 stays two seconds";
    EXPECT_TRUE(shown("Archive Updated OK."));
    EXPECT_EQ(dbfRecords(m_drive.path("ARCH/ZD418.DBF")), c.record);
    EXPECT_EQ(file(std::string("ARCH/") + kDataFile).size(), c.otherModel ? 2560u : 512u);
  }
}

struct GetCase {
  const char* name;
  std::string choice;           // what the browser gives back
  std::vector<KeyWord> answers;
  const char* shown;
  std::uint8_t cpstate;
};

TEST_F(GetSaveArchive, GetFileLeavesTheStateWhenNothingIsChosenOrTheFileIsMissing) {
  const GetCase cases[] = {
      {"browser left with F10", "", {}, nullptr, kCpHeld},
      {"data file missing", "A0000000.000", {}, "Archive File Not Found.", kCpHeld},
  };
  for (const GetCase& c : cases) {
    SCOPED_TRACE(c.name);
    newCase();
    framestate().arcbrowse = [&c](const std::string&, std::string& result, int) {
      result = c.choice;
      shared().keycode = kCodeLeave;
    };
    keys({F3});
    for (KeyWord k : c.answers) keys({k});
    run({F10});
    if (c.shown) {
      EXPECT_TRUE(shown(c.shown));
    }
    EXPECT_EQ(shared().cpstate, c.cpstate);
    EXPECT_TRUE(shown("GET/SAVE CODEPLUG MENU"));
  }
}

TEST_F(GetSaveArchive, AMissingFolderIsChangedOnTheSaveScreen) {
  config().setPath(kPathRadio, "C:\\NOPE");
  keys({F7, F8, F2});  // F8 refused: no index; F2 CHANGE ARCHIVE
  text("C:\\ARCH");
  keys({Enter, F8, F2, F10, F10});  // save; pop-up 4 creates the index; ABORT BACKUP
  run({});
  EXPECT_TRUE(shown("Path Does Not Exist."));
  EXPECT_EQ(config().pathText(kPathRadio), "C:\\ARCH");
  EXPECT_EQ(records("ARCH/ZD418.DBF").size(), 1u);
  EXPECT_EQ(file(std::string("ARCH/") + kDataFile).size(), 512u);
}

struct RefusedCase {
  const char* name;
  std::function<void(test::FaultFs&, const std::string& archive)> setup;
  std::vector<KeyWord> keys;
  const char* shown;
  bool index;  // the folder has an index afterwards
};

TEST_F(GetSaveArchive, NothingIsWrittenWithoutACodeplugOnAFullDiskOrInAReadOnlyFolder) {
  test::FaultFs faults;
  const RefusedCase cases[] = {
      {"no codeplug", [](test::FaultFs&, const std::string&) { shared().cpstate = kCpNone; }, {F7, F2},
       "No Codeplug Data To Save", false},
      {"full disk",
       [](test::FaultFs&, const std::string&) {
         platform().drives.setGeometrySource([](const std::string&) { return DiskGeometry{1, 1, 512}; });
       },
       {F7, F2, F8, F10}, "Insufficient Disk Space:", true},
      {"read-only folder",
       [](test::FaultFs& f, const std::string& archive) {
         ASSERT_EQ(arccreate("C:\\ARCH\\ZD418.DBF"), 0);
         f.readOnlyFolder = archive;
         archivestate().fs = &f;
       },
       {F7, F8, F2, F10}, "Error Adding Record", true},
      {"a serial that names no data file",
       [](test::FaultFs&, const std::string&) { radiostate().keptSerial = "12345/7890"; }, {F7, F2},
       "Error Adding Record", false},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(m_drive.path("ARCH"));
    newCase();
    c.setup(faults, m_drive.path("ARCH"));
    for (KeyWord k : c.keys) keys({k});
    run({F10});
    EXPECT_TRUE(shown(c.shown));
    EXPECT_FALSE(fs::exists(m_drive.path(std::string("ARCH/") + kDataFile)));
    EXPECT_TRUE(records("ARCH/ZD418.DBF").empty());
    EXPECT_EQ(fs::exists(m_drive.path("ARCH/ZD418.DBF")), c.index);
    EXPECT_EQ(fs::directory_iterator(m_drive.path("ARCH")) == fs::directory_iterator(), !c.index);
  }
}

// A generic repeater: the TRANSMIT radio of serial 4810570001 with the fixture's three modes,
// the RECEIVER radio of serial 4810570002 with its first receive frequency moved.
class RepeaterArchive : public GetSaveArchive {
 protected:
  void SetUp() override {
    GetSaveArchive::SetUp();
    prepareRepeater();
  }
  void prepareRepeater() {
    fs::create_directories(m_drive.path("RPTR"));
    config().setPath(kPathRepeater, "C:\\RPTR");
    shared().repeatermode = 1;
    m_transmit = test::smallPlan();
    m_transmit.serial = "4810570001";
    m_receive = test::smallPlan();
    m_receive.serial = "4810570002";
    m_receive.blocks[0].entries[0] = test::modeEntry({.number = 1, .rx = 0x0E70, .tx = 0x8B86});
  }
  bool pair() {
    return ovl02::decodepair(test::buildCodeplug(m_transmit), test::buildCodeplug(m_receive));
  }
  test::CodeplugPlan m_transmit, m_receive;
};

TEST_F(RepeaterArchive, BothRadiosAreHeldTheReceiverFirst) {
  cpmodel().optimage->fill(0x5A);
  ASSERT_TRUE(pair());
  EXPECT_EQ(shared().rptrflags, kRptrBit2);
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_EQ(cpmodel().cpmain->serial, "4810570002");
  EXPECT_EQ(radiostate().keptSerial, "4810570002");
  EXPECT_EQ(cpmodel().cpmain2->serial, "4810570001");
  EXPECT_NE(cpmodel().cpmain->modes[1].rxfreq, cpmodel().cpmain2->modes[1].rxfreq);
  EXPECT_EQ(shared().cpimage2[16], test::buildCodeplug(m_transmit)[16]);
  EXPECT_TRUE(std::all_of(cpmodel().optimage->begin(), cpmodel().optimage->end(), [](auto b) { return b == 0; }));
  // Exchanging twice gives back what was held.
  const CpMain receiver = *cpmodel().cpmain;
  swapradios();
  EXPECT_EQ(radiostate().keptSerial, "4810570001");
  swapradios();
  EXPECT_EQ(*cpmodel().cpmain, receiver);
  EXPECT_EQ(radiostate().keptSerial, "4810570002");
}

TEST_F(RepeaterArchive, RadiosOfOtherModeCountsOrAnUndecodableRadioHoldNothing) {
  struct Case {
    const char* name;
    std::function<void(test::CodeplugPlan& transmit, test::CodeplugPlan& receive)> spoil;
    KeyWord answer;  // closes the pop-up that tells why
    const char* shown;
  };
  const Case cases[] = {
      {"receiver with a mode less", [](auto&, auto& r) { r.blocks[0].entries.pop_back(); }, F2,
       "Only Like Channel Radios Can Be"},
      {"transmitter with a bad header", [](auto& t, auto&) { t.badHeaderSum = true; }, F10, "Has Occurred:"},
      {"receiver with a bad header", [](auto&, auto& r) { r.badHeaderSum = true; }, F10, "Has Occurred:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newCase();
    prepareRepeater();
    c.spoil(m_transmit, m_receive);
    shared().rptrflags = kRptrBit2;
    keyAt(c.answer, m_next + 10000000);  // after both decoders' waits
    EXPECT_FALSE(pair());
    EXPECT_EQ(shared().cpstate, kCpNone);
    EXPECT_EQ(shared().rptrflags, 0);
    EXPECT_TRUE(shown(c.shown)) << screen();
    EXPECT_EQ(m_term.keysLeft(), 0u);
  }
}

TEST_F(RepeaterArchive, SaveWritesOneRepeaterFileAndGetBringsBothRadiosBack) {
  ASSERT_TRUE(pair());
  keys({F7, F2});  // SAVE FILE; pop-up 4: create the repeater index
  text("TOWER");
  run({F8, F10, F10});  // save; ABORT BACKUP; leave
  EXPECT_TRUE(shown("Archive Updated OK.")) << screen();
  const std::vector<std::string> rec = records("RPTR/WX620.DBF");
  ASSERT_EQ(rec.size(), 1u);
  // Filed by the TRANSMIT radio.
  EXPECT_EQ(rec[0].substr(1, 10), "4810570001");
  EXPECT_EQ(rec[0].substr(27, 12), "R4810570.001");
  EXPECT_FALSE(fs::exists(m_drive.path("ARCH/ZD418.DBF")));
  const std::vector<std::uint8_t> data = file("RPTR/R4810570.001");
  ASSERT_EQ(data.size(), 7168u);
  // The TRANSMIT radio's image first (its serial number stays plain), then the RECEIVER's.
  EXPECT_EQ(std::string(data.begin() + 2048, data.begin() + 2058), "4810570001");
  EXPECT_EQ(std::string(data.begin() + 4608, data.begin() + 4618), "4810570002");
  if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") == 0) {  // a general dBASE reader
    const std::string cmd = "/usr/bin/python3 -c \"import dbfread, sys; [print(r['SERIAL'], r['FILENAME']) "
                            "for r in dbfread.DBF(sys.argv[1])]\" " + m_drive.path("RPTR/WX620.DBF");
    std::string out(256, '\0');
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    out.resize(std::fread(out.data(), 1, out.size(), p));
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(out, "4810570001 R4810570.001\n");
  }
  const std::array<std::uint8_t, 2560> receiver = shared().cpimage, transmitter = shared().cpimage2;
  const CpMain receiverModes = *cpmodel().cpmain, transmitterModes = *cpmodel().cpmain2;

  framestate().arcbrowse = [](const std::string& name, std::string& result, int) {
    EXPECT_EQ(name, "WX620.DBF");
    result = "R4810570.001";
    shared().keycode = kCodeLeave;
  };
  shared().cpstate = kCpNone;
  shared().rptrflags = 0;
  *cpmodel().cpmain = CpMain{};
  *cpmodel().cpmain2 = CpMain{};
  keys({F3});
  afterDecode(F10);
  run({});
  EXPECT_EQ(shared().cpstate, kCpHeld);
  EXPECT_EQ(shared().rptrflags, kRptrBit2);
  for (const auto& [held, before] : {std::pair{cpmodel().cpmain.get(), &receiverModes},
                                      std::pair{cpmodel().cpmain2.get(), &transmitterModes}}) {
    EXPECT_EQ(held->serial, before->serial);
    EXPECT_EQ(held->modeCount, before->modeCount);
    EXPECT_EQ(held->modes[1].rxfreq, before->modes[1].rxfreq);
    EXPECT_EQ(held->modes[1].txfreq, before->modes[1].txfreq);
  }
  EXPECT_TRUE(std::equal(receiver.begin(), receiver.begin() + 512, shared().cpimage.begin()));
  EXPECT_TRUE(std::equal(transmitter.begin(), transmitter.begin() + 512, shared().cpimage2.begin()));
}

TEST_F(RepeaterArchive, WithoutBothRadiosThereIsNothingToSaveOrProgram) {
  ASSERT_TRUE(pair());
  shared().rptrflags = 0;
  keys({F7, F2});
  run({F10});
  EXPECT_TRUE(shown("No Codeplug Data To Save"));
  EXPECT_FALSE(fs::exists(m_drive.path("RPTR/WX620.DBF")));
}

}  // namespace
}  // namespace zd418
