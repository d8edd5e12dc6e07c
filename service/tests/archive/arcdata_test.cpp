// Archive data files: saving and reading back (scrambled and plain, radio and repeater), the
// file layout and the scrambling, damaged files, the progress display, the size test,
// deleting and copying between the archive and the backup folder.
#include "service/archive/arcdata.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "service/archive/archive.h"
#include "service/archive/arcindex.h"
#include "service/archive/arcscramble.h"
#include "service/codeplug/workmodel.h"
#include "service/pc/clock.h"
#include "service/pc/platform.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/fault_fs.h"
#include "service/tests/support/host_files.h"
#include "service/tests/support/temp_drive.h"
#include "service/ui/progbar.h"
#include "service/tests/support/recording_port.h"
#include "service/ui/uistate.h"

namespace zd418 {
namespace {

namespace fs = std::filesystem;
using FileBytes = std::vector<std::uint8_t>;
using test::readHostFile;
using test::writeHostFile;
using Image = std::array<std::uint8_t, kCpSizeLarge>;

// An image with a serial number, a plain marker of 0 and varied bytes.
Image makeImage(std::uint8_t salt) {
  // Bytes 0 to 9 hold the serial number as characters; from byte 10 on, each byte is its index
  // times 7 plus the salt, cut to 8 bits. With salt 1, byte 10 is 71. Different salts give images
  // that differ in the pattern bytes but share the serial.
  Image im{};
  const std::string serial = "123ABC4567";
  std::copy(serial.begin(), serial.end(), im.begin());
  for (std::size_t i = 10; i < im.size(); ++i) im[i] = static_cast<std::uint8_t>(i * 7 + salt);
  im[16] = 0;
  // The check byte is set last: the loop above also writes byte 17, and the marker in byte 16 has
  // to have its final value first.
  im[17] = blocksum(im, 0, 17);
  return im;
}

// The character of work-area column col, row row.
char workChar(int col, int row) { return static_cast<char>(platform().video.at(row + 5, col).ch); }
// Reads n characters to the right from column col. The row is a work-area row, which workChar
// turns into a screen row by adding 5, so row 2 here is screen row 7.
std::string workText(int col, int row, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += workChar(col + i, row);
  return s;
}

// Fixture with a temporary drive C, a clock the tests move by hand and a port that records
// messages, prompts and key bars while the screen is still drawn. Tests can therefore check both
// the numbers sent and the characters shown. Radio mode applies until a test sets repeater.
class ArcDataTest : public ::testing::Test {
 protected:
  test::TempDrive drive;
  FakeClock clock;
  // A reference into the shared state, not a copy: assigning true stores 1 and switches the mode
  // the archive functions work in.
  std::uint8_t& repeater = shared().repeatermode;
  test::RecordingPort port;
  // These three references point into port, so port has to be declared before them.
  std::vector<int>& messages = port.messages;
  std::vector<int>& prompts = port.prompts;
  std::vector<int>& bars = port.keybars;

  // memalloc has to succeed before a test calls board(), which dereferences the option image
  // pointer without a check.
  void SetUp() override {
    platform().clock = &clock;
    ASSERT_TRUE(memalloc());
    port.bindOverScreen();
    for (const char* d : {"RADIO", "RPT", "BACKUP"}) fs::create_directory(drive.path(d));
    // The three folders are spelled differently on purpose: padded with blanks, ending in a
    // backslash, and bare. The size, delete and copy tests pass only if each spelling leads to the
    // right folder.
    config().setPath(kPathRadio, "C:\\RADIO   ");
    config().setPath(kPathRepeater, "C:\\RPT\\");
    config().setPath(kPathBackup, "C:\\BACKUP");
  }
  OptImage& board() { return *cpmodel().optimage; }
};

// A scrambled save writes a new nonzero marker and its check byte into the caller's first image as
// well as the file. The untouched copy in original is what shows that the remaining bytes come
// back unchanged.
TEST_F(ArcDataTest, ScrambledRadioSaveReadsBackWithAValidHeader) {
  for (std::size_t length : {kCpSizeLarge, kCpSizeSmall}) {
    Image first = makeImage(1), second = makeImage(2);
    const Image original = first;
    ASSERT_EQ(arcsave(first, second, "C:\\RADIO\\A123ABC4.567", length), 0);
    EXPECT_NE(first[16], 0);
    EXPECT_EQ(first[17], blocksum(first, 0, 17));
    const FileBytes file = readHostFile(drive.path("RADIO/A123ABC4.567"));
    ASSERT_EQ(file.size(), length);
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 10, original.begin()));  // serial plain
    EXPECT_EQ(file[16], first[16]);                                              // marker plain
    // The comparison starts at byte 17, so the check byte lies within the scrambled part, while
    // the marker just before it does not.
    EXPECT_FALSE(std::equal(file.begin() + 17, file.end(), first.begin() + 17));

    Image back{}, unused{};
    // A radio file holds one image, so the second buffer has to keep its filling of 0x5A.
    unused.fill(0x5A);
    ASSERT_EQ(arcget(back, unused, "C:\\RADIO\\A123ABC4.567  "), 0);
    // Only the first length bytes are compared, because a 512-byte file fills just the start of
    // the 2560-byte buffer.
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + static_cast<long>(length), first.begin()));
    EXPECT_TRUE(std::all_of(unused.begin(), unused.end(), [](std::uint8_t b) { return b == 0x5A; }));
    for (std::size_t i = 0; i < length; ++i) {
      // Bytes 16 and 17 are left out because the save replaced the marker and the check byte.
      if (i != 16 && i != 17) {
        ASSERT_EQ(back[i], original[i]) << length << " at " << i;
      }
    }
  }
}

TEST_F(ArcDataTest, RepeaterFileHoldsTheBoardAndTwoImages) {
  repeater = true;
  for (std::size_t i = 0; i < board().size(); ++i) board()[i] = static_cast<std::uint8_t>(i * 13);
  const OptImage boardBefore = board();
  Image first = makeImage(3), second = makeImage(4);
  second[16] = 0x77;  // the second image's byte 16 is stored plain too
  const Image secondBefore = second;
  ASSERT_EQ(arcsave(first, second, "C:\\RPT\\R123ABC4.567", kCpSizeLarge), 0);
  const FileBytes file = readHostFile(drive.path("RPT/R123ABC4.567"));
  // 2048 board bytes and two images of 2560 make 7168. The first image therefore starts at 2048
  // and the second at 2048 + 2560 = 4608, the offsets used below.
  ASSERT_EQ(file.size(), 7168u);
  EXPECT_TRUE(std::equal(file.begin() + 2048, file.begin() + 2058, first.begin()));
  EXPECT_TRUE(std::equal(file.begin() + 4608, file.begin() + 4618, second.begin()));
  EXPECT_EQ(file[2048 + 16], first[16]);
  EXPECT_EQ(file[4608 + 16], 0x77);
  EXPECT_FALSE(std::equal(file.begin(), file.begin() + 2048, boardBefore.begin()));

  // The board is cleared so that the match at the end can come only from the file. Just its first
  // 2048 bytes are compared, as those are the ones the file stores.
  board().fill(0);
  Image a{}, b{};
  ASSERT_EQ(arcget(a, b, "C:\\RPT\\R123ABC4.567"), 0);
  EXPECT_EQ(a, first);
  EXPECT_EQ(b, secondBefore);
  EXPECT_TRUE(std::equal(board().begin(), board().begin() + 2048, boardBefore.begin()));
}

// The scrambling written out step by step: which bytes are plain, and a key that starts
// from the marker and serial characters 9 and 10 and advances by the generator and the
// plain byte after every byte but the serial numbers.
TEST_F(ArcDataTest, ScrambledBytesFollowTheRunningKey) {
  repeater = true;
  board().fill(0x11);
  Image first = makeImage(5), second = makeImage(6);
  ASSERT_EQ(arcsave(first, second, "C:\\RPT\\R123ABC4.567", kCpSizeLarge), 0);
  const FileBytes file = readHostFile(drive.path("RPT/R123ABC4.567"));
  // The expected plain bytes are collected after the save, since arcsave has by then put the
  // marker and check byte into first. Collected earlier, they would not match the file at those
  // two positions.
  FileBytes plain(board().begin(), board().begin() + 2048);
  plain.insert(plain.end(), first.begin(), first.end());
  plain.insert(plain.end(), second.begin(), second.end());
  std::uint32_t state = platform().settings.archiveSeed();
  // A linear congruential generator on 32 bits that wraps on overflow and hands out 15 bits of the
  // upper half. From a state of 1 the next state is 1103527590, and the value returned is 16838.
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  // The key uses bytes that are stored plain, so a reader can work it out before unscrambling
  // anything. The serial ends in 6 and 7, codes 54 and 55, which add 54 * 3 + 55 = 217; a marker
  // of 10 gives 70 + 217 = 287, cut to 31.
  std::uint8_t key = static_cast<std::uint8_t>(first[16] * 7 + first[8] * 3 + first[9]);
  for (std::size_t at = 0; at < plain.size(); ++at) {
    // Board bytes get 9999, which matches neither the serial range nor the marker position. File
    // offset 2058 gives 10, the first scrambled byte of the first image, and offset 4608 gives 0
    // again.
    std::size_t inImage = at < 2048 ? 9999 : (at - 2048) % kCpSizeLarge;
    if (inImage < 10) {
      ASSERT_EQ(file[at], plain[at]) << at;
      // Serial bytes are skipped entirely: they draw no value from the generator and leave the key
      // as it was.
      continue;
    }
    ASSERT_EQ(file[at], inImage == 16 ? plain[at] : static_cast<std::uint8_t>(plain[at] ^ key)) << at;
    // The marker byte also reaches this line, so it moves the key on although it is stored plain.
    // Because the plain byte goes into the sum, the key for each byte depends on the bytes handled
    // before it, and reading has to go through the file from the front.
    key = static_cast<std::uint8_t>(key + next() + plain[at]);
  }
}

TEST_F(ArcDataTest, EachSaveDrawsANewMarker) {
  Image first = makeImage(7), second{};
  ASSERT_EQ(arcsave(first, second, "C:\\RADIO\\A0000001.001", kCpSizeLarge), 0);
  const std::uint8_t marker1 = first[16];
  // The clock is moved on between the saves, so the second marker is not drawn at the same instant
  // as the first.
  clock.advance(1234567);
  ASSERT_EQ(arcsave(first, second, "C:\\RADIO\\A0000002.002", kCpSizeLarge), 0);
  EXPECT_NE(first[16], marker1);
  EXPECT_NE(readHostFile(drive.path("RADIO/A0000001.001")), readHostFile(drive.path("RADIO/A0000002.002")));
  Image a{}, b{};
  ASSERT_EQ(arcget(a, second, "C:\\RADIO\\A0000001.001"), 0);
  ASSERT_EQ(arcget(b, second, "C:\\RADIO\\A0000002.002"), 0);
  // The two files differ on disk but unscramble to the same content. The comparison starts at 18
  // because the marker and its check byte belong to the single save.
  EXPECT_TRUE(std::equal(a.begin() + 18, a.end(), b.begin() + 18));
}

// With arcplain set, arcsave draws no marker and leaves the caller's buffers alone, so the file is
// the image byte for byte.
TEST_F(ArcDataTest, PlainSavesWriteTheBuffersAsTheyStand) {
  archivestate().arcplain = 1;
  Image first = makeImage(8), second{};
  const Image before = first;
  ASSERT_EQ(arcsave(first, second, "C:\\RADIO\\A0000003.003", kCpSizeLarge), 0);
  EXPECT_EQ(first, before);
  EXPECT_EQ(readHostFile(drive.path("RADIO/A0000003.003")), FileBytes(before.begin(), before.end()));
  Image back{};
  ASSERT_EQ(arcget(back, second, "C:\\RADIO\\A0000003.003"), 0);  // marker 0: read as stored
  EXPECT_EQ(back, before);

  first[16] = 0x42;  // a plain file whose byte 16 is not 0 is taken for a scrambled one
  ASSERT_EQ(arcsave(first, second, "C:\\RADIO\\A0000003.003", kCpSizeLarge), 0);
  // The read reports success, since the size fits and nothing else is tested. The serial and the
  // marker survive because unscrambling skips them, but other bytes come out changed.
  ASSERT_EQ(arcget(back, second, "C:\\RADIO\\A0000003.003"), 0);
  EXPECT_TRUE(std::equal(back.begin(), back.begin() + 10, first.begin()));
  EXPECT_EQ(back[16], 0x42);
  EXPECT_NE(back, first);
}

// The size alone decides whether a file is taken: 512 or 2560 bytes in radio mode, 7168 in
// repeater mode. A refusal returns 1, sends message 25 once and leaves both buffers and the board
// as they were, though the title is already on the screen.
TEST_F(ArcDataTest, FilesThatAreNoDataFileAreRefusedAndChangeNothing) {
  struct Row {
    const char* name;
    bool repeater;
    std::size_t size;  // 0: empty; SIZE_MAX: no file
  };
  const Row rows[] = {{"missing", false, SIZE_MAX}, {"empty", false, 0},
                      {"too long for the image", false, 2561}, {"cut short", false, 2000},
                      {"a few bytes", false, 100}, {"repeater cut short", true, 7167},
                      {"repeater too long", true, 7169}, {"radio file as repeater", true, 2560},
                      {"a terabyte, sparse", false, std::size_t{1} << 40}};
  const std::string host = drive.path("RADIO/A123ABC4.567");
  for (const Row& r : rows) {
    repeater = r.repeater;
    fs::remove(host);
    // Sizes up to 65536 are written out, and the terabyte file is made sparse by resizing an empty
    // one. SIZE_MAX matches neither branch, so the file just removed stays missing.
    if (r.size <= 65536) writeHostFile(host, FileBytes(r.size, 0x33));
    else if (r.size != SIZE_MAX) writeHostFile(host, {}), fs::resize_file(host, r.size);
    // Each target gets its own filling, so a write into the wrong one shows up as well.
    Image a, b;
    a.fill(0xAA), b.fill(0xBB);
    board().fill(0xCC);
    messages.clear();
    EXPECT_EQ(arcget(a, b, "C:\\RADIO\\A123ABC4.567"), 1) << r.name;
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](std::uint8_t x) { return x == 0xAA; })) << r.name;
    EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](std::uint8_t x) { return x == 0xBB; })) << r.name;
    EXPECT_TRUE(std::all_of(board().begin(), board().end(), [](std::uint8_t x) { return x == 0xCC; }));
    EXPECT_EQ(workText(21, 2, 35), "GET CODEPLUG DATA FROM ARCHIVE FILE") << r.name;
    EXPECT_EQ(messages, std::vector<int>{25}) << r.name;
  }
}

TEST_F(ArcDataTest, ReadingShowsTitleBlocksAndAFullBar) {
  struct Row {
    bool repeater;
    std::size_t size;
    const char* total;
  };
  // Blocks are 256 bytes: 2560 bytes make 10 blocks, 512 make 2, and 7168 make 28.
  for (Row r : {Row{false, 2560, "10"}, Row{false, 512, "02"}, Row{true, 7168, "28"}}) {
    repeater = r.repeater;
    // A file of zeros has a marker of 0, so it is read as stored, without unscrambling.
    writeHostFile(drive.path("RADIO/A0000004.004"), FileBytes(r.size, 0));
    Image a{}, b{};
    bars.clear(), prompts.clear();
    ASSERT_EQ(arcget(a, b, "C:\\RADIO\\A0000004.004"), 0);
    EXPECT_EQ(workText(21, 3, 34), std::string(34, '\xC4'));
    EXPECT_EQ(workText(22, 8, 34), std::string("Getting Data File Block  ") + r.total + " of " + r.total + ".");
    EXPECT_EQ(workText(9, 14, 61), std::string(61, '\xB1')) << r.size;
    // Twelve blanks set the labels above the bar's ticks, which are 15 columns apart. The text 25%
    // covers columns 23 to 25, and its tick stands in column 24.
    const std::string gap(12, ' ');
    EXPECT_EQ(workText(9, 13, 63), "0%" + gap + "25%" + gap + "50%" + gap + "75%" + gap + "100%");
    EXPECT_EQ(bars, std::vector<int>{5});
    EXPECT_EQ(prompts, std::vector<int>{10});
  }
}

// Saving writes its block line in row 11, where reading uses row 8, and sends message 26. A small
// image of 512 bytes counts as two blocks.
TEST_F(ArcDataTest, SavingShowsItsLineAndMessage) {
  Image first = makeImage(9), second{};
  ASSERT_EQ(arcsave(first, second, "C:\\RADIO\\A0000005.005", kCpSizeSmall), 0);
  EXPECT_EQ(workText(22, 11, 33), "Saving Data File Block  02 of 02.");
  EXPECT_EQ(messages, std::vector<int>{26});
  EXPECT_EQ(workText(9, 14, 61), std::string(61, '\xB1'));  // the last block's start fills it
}

// The bar has 61 cells, numbered 0 to 60, and step i of n fills up to cell 60 * i / n. Step 1 of
// 10 reaches cell 6, so 7 cells are filled; step 5 of 10 reaches cell 30, so 31 are.
TEST_F(ArcDataTest, ProgressFillsUpToTheBlockAndAnimatesShortTransfers) {
  progbar();
  EXPECT_EQ(workText(9, 14, 17), "\xB3" + std::string(14, '\xC4') + "\xB3" + "\xC4");
  progstep(1, 10);
  EXPECT_EQ(workText(9, 14, 8), std::string(7, '\xB1') + "\xC4");
  EXPECT_EQ(uistate().progFilled, 6);
  progstep(5, 10);
  EXPECT_EQ(workText(9, 14, 32), std::string(31, '\xB1') + "\xC4");
  // A transfer of one block, or of none, fills the whole bar in small delayed steps. The pair 0
  // and 0 also shows that a total of zero does not end in a division by zero.
  for (int n : {1, 0}) {
    progbar();
    // The time is read from the fake clock, so the delays show as clock readings and the limits
    // below do not depend on the speed of the machine.
    std::int64_t start = clock.nowMicros();
    progstep(n, n);
    EXPECT_EQ(workText(9, 14, 61), std::string(61, '\xB1'));
    std::int64_t took = clock.nowMicros() - start;
    EXPECT_GE(took, 200000) << n;  // ten steps of the 20 ms delay
    EXPECT_LT(took, 250000) << n;
  }
}

// A radio file cannot be 1024 bytes long, and a repeater file needs two large images, so 512 is
// refused there. The refusal comes before a marker is drawn: first stays unchanged and no file
// appears.
TEST_F(ArcDataTest, SavesOfALengthNoFileCanHoldAreRefused) {
  Image first = makeImage(10), second{};
  const Image before = first;
  EXPECT_EQ(arcsave(first, second, "C:\\RADIO\\A0000006.006", 1024), 1);
  repeater = true;
  EXPECT_EQ(arcsave(first, second, "C:\\RADIO\\A0000006.006", kCpSizeSmall), 1);
  EXPECT_EQ(first, before);
  EXPECT_FALSE(fs::exists(drive.path("RADIO/A0000006.006")));
}

TEST_F(ArcDataTest, AFailedSaveReportsItAndKeepsTheOldFile) {
  Image first = makeImage(11), second{};
  ASSERT_EQ(arcsave(first, second, "C:\\RADIO\\A0000007.007", kCpSizeLarge), 0);
  const FileBytes old = readHostFile(drive.path("RADIO/A0000007.007"));
  // Each round lets the file call numbered step fail, and the later ones with it, so the save is
  // stopped once at every point. The loop ends in the first round in which the save makes too few
  // calls to reach the failing one.
  for (int step = 0;; ++step) {
    test::FaultFs faults;
    faults.failAt = step;
    faults.crash = true;
    archivestate().fs = &faults;
    clock.advance(1000);
    Image again = makeImage(12);
    int result = arcsave(again, second, "C:\\RADIO\\A0000007.007", kCpSizeLarge);
    // The real file system goes back in before the result is read. The faulty one is local to this
    // round, so a pointer to it must not outlive the round.
    archivestate().fs = &systemFs();
    FileBytes now = readHostFile(drive.path("RADIO/A0000007.007"));
    // A nonzero result has to mean the old file is there byte for byte, and zero that the new
    // image can be read back whole. No third outcome is accepted.
    if (result != 0) {
      EXPECT_EQ(now, old) << step;
    } else {
      Image back{};
      ASSERT_EQ(arcget(back, second, "C:\\RADIO\\A0000007.007"), 0);
      EXPECT_EQ(back, again) << step;
    }
    if (faults.calls <= step) break;
  }
}

TEST_F(ArcDataTest, SizeTestUsesTheModeLetterAndFolder) {
  writeHostFile(drive.path("RADIO/A123ABC4.567"), FileBytes(512, 0));
  writeHostFile(drive.path("RPT/R123ABC4.567"), FileBytes(7168, 0));
  writeHostFile(drive.path("BACKUP/R123ABC4.567"), FileBytes(70000, 0));
  EXPECT_EQ(arcpath("A123ABC4.567", 0), 512);
  // The first letter of the name is replaced by that of the mode, so the R name finds the A file
  // in radio mode.
  EXPECT_EQ(arcpath("R123ABC4.567", 0), 512);
  EXPECT_EQ(arcpath("A123ABC4.567", 1), -1);
  repeater = true;
  EXPECT_EQ(arcpath("A123ABC4.567", 0), 7168);
  // The size comes back as its low 16 bits, so 70000 is reported as 4464. The second argument 1
  // selects the backup folder.
  EXPECT_EQ(arcpath("A123ABC4.567", 1), 70000 - 65536);
  EXPECT_EQ(arcpath("A9999999.999", 0), -1);
}

TEST_F(ArcDataTest, DeleteRemovesTheFileOfTheMode) {
  writeHostFile(drive.path("RPT/R123ABC4.567"), FileBytes(10, 0));
  writeHostFile(drive.path("RADIO/A123ABC4.567"), FileBytes(10, 0));
  repeater = true;
  // The A name deletes the R file here, because in repeater mode both the letter and the folder
  // follow the mode. The radio file of the same serial has to survive.
  EXPECT_EQ(arcdelfile("A123ABC4.567", 0), 0);
  EXPECT_FALSE(fs::exists(drive.path("RPT/R123ABC4.567")));
  EXPECT_TRUE(fs::exists(drive.path("RADIO/A123ABC4.567")));
  EXPECT_EQ(arcdelfile("A123ABC4.567", 0), -1);
}

TEST_F(ArcDataTest, CopiesBetweenArchiveBackupAndCurrentFolder) {
  struct Row {
    int op;
    const char* from;
    const char* to;
  };
  // Operations 0 and 1 go between the mode's archive folder and the backup and use the mode's
  // letter, so the R name given below becomes A in radio mode. Operations 2 and 3 go between the
  // current folder and the backup and keep the name as given.
  const Row rows[] = {{0, "RADIO/A123ABC4.567", "BACKUP/A123ABC4.567"},
                      {1, "BACKUP/A123ABC4.567", "RADIO/A123ABC4.567"},
                      {2, "R123ABC4.567", "BACKUP/R123ABC4.567"},
                      {3, "BACKUP/R123ABC4.567", "R123ABC4.567"}};
  for (const Row& r : rows) {
    // Length and filling both depend on the operation, 302 bytes of 3 for operation 2, so a file
    // left by an earlier round cannot pass for this one.
    const FileBytes content(300 + static_cast<std::size_t>(r.op), static_cast<std::uint8_t>(r.op + 1));
    writeHostFile(drive.path(r.from), content);
    writeHostFile(drive.path(r.to), FileBytes(5, 0xEE));  // an older copy
    EXPECT_EQ(arcfilecopy("R123ABC4.567  ", r.op), 0) << r.op;
    EXPECT_EQ(readHostFile(drive.path(r.to)), content) << r.op;
    EXPECT_EQ(readHostFile(drive.path(r.from)), content) << r.op;
  }
}

// Result 1 stands for a missing or empty source or an unknown operation, and 2 for a target that
// cannot be written. The older backup copy stays in each case checked.
TEST_F(ArcDataTest, CopyFailuresKeepWhatWasThere) {
  writeHostFile(drive.path("RADIO/A123ABC4.567"), {});
  writeHostFile(drive.path("BACKUP/A123ABC4.567"), FileBytes(5, 0xEE));
  EXPECT_EQ(arcfilecopy("A123ABC4.567", 0), 1);  // empty source
  EXPECT_EQ(readHostFile(drive.path("BACKUP/A123ABC4.567")), FileBytes(5, 0xEE));
  EXPECT_EQ(arcfilecopy("A7777777.777", 0), 1);  // no source

  writeHostFile(drive.path("RADIO/A123ABC4.567"), FileBytes(64, 1));
  test::FaultFs faults;
  faults.readOnlyFolder = drive.path("BACKUP");
  archivestate().fs = &faults;
  EXPECT_EQ(arcfilecopy("A123ABC4.567", 0), 2);
  archivestate().fs = &systemFs();
  EXPECT_EQ(readHostFile(drive.path("BACKUP/A123ABC4.567")), FileBytes(5, 0xEE));
  EXPECT_EQ(arcfilecopy("A123ABC4.567", 4), 1);
}

// Every file under the drive with its content, to see that nothing outside a folder changed.
std::map<std::string, FileBytes> driveFiles(const std::string& top) {
  // The map is keyed by full path, so comparing two of them shows files that were added, removed
  // or changed. Folders themselves are not recorded.
  std::map<std::string, FileBytes> files;
  for (const auto& e : fs::recursive_directory_iterator(top))
    if (e.is_regular_file()) files[e.path().string()] = readHostFile(e.path().string());
  return files;
}

// A serial number names a data file only when it is ten letters and digits: one read from a
// radio, an index or typed in can hold separators, dots, drive colons, NUL, 0xFF or blanks,
// and none of them may lead a save, read, delete or copy to a file outside the folder.
TEST_F(ArcDataTest, HostileSerialsNameNoFileAnywhere) {
  using namespace std::string_literals;
  // The serial with the NUL is split into two literals because \0 followed by 7 would be read as
  // one octal escape. The s suffix keeps the characters after the NUL, and the last two entries
  // are one character too short and one too long.
  const std::string serials[] = {"\\..\\..\\CFG", ":\\ZD418CFG", "..\\..\\ABCD", "12345/7890",
                                 "1234.67890", "12345\0" "7890"s, std::string(10, '\xFF'),
                                 "1234 67890", std::string(10, ' '), "123ABC456", "123ABC45678"};
  writeHostFile(drive.path("ZD418.CFG"), FileBytes(214, 7));
  writeHostFile(drive.path("RADIO/A123ABC4.567"), FileBytes(2560, 9));
  for (const char* radioPath : {"C:\\RADIO", ""}) {
    config().setPath(kPathRadio, radioPath);
    for (const std::string& serial : serials) {
      // The name is put together by hand, seven characters, a dot and the rest, because
      // arcfilename returns an empty text for these serials. The serial :\ZD418CFG, for instance,
      // turns into A:\ZD418.CFG, a complete path of its own.
      const std::string name = "A" + serial.substr(0, 7) + "." + serial.substr(std::min<std::size_t>(7, serial.size()));
      SCOPED_TRACE(radioPath + (" / " + name));
      EXPECT_EQ(arcfilename(serial, 'A'), "");
      EXPECT_FALSE(arcnamevalid(name));
      // The drive is recorded anew for each serial, so a changed file is reported under the serial
      // that caused it.
      const auto before = driveFiles(drive.folder());
      Image a = makeImage(1), b = makeImage(2);
      const std::string path = std::string(radioPath) + (*radioPath ? "\\" : "") + name;
      EXPECT_EQ(arcsave(a, b, path, kCpSizeLarge), 1);
      EXPECT_EQ(arcget(a, b, path), 1);
      EXPECT_EQ(arcpath(name, 0), -1);
      EXPECT_EQ(arcdelfile(name, 0), -1);
      EXPECT_EQ(arcdelfile(name, 1), -1);
      for (int op = 0; op <= 3; ++op) EXPECT_EQ(arcfilecopy(name, op), 1) << op;
      EXPECT_EQ(driveFiles(drive.folder()), before);
    }
  }
  // A proper serial is cut after its seventh character, and the rest becomes the extension.
  // Lower-case letters are accepted too.
  EXPECT_EQ(arcfilename("123ABC4567", 'R'), "R123ABC4.567");
  EXPECT_TRUE(arcnamevalid("A123abc4.567"));
}

}  // namespace
}  // namespace zd418
