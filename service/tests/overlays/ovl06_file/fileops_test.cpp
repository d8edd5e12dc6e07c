// The file maintenance operations over temporary folders: creating folders and indexes,
// deleting, restoring and updating, with a failure injected at every file-system call of an
// operation; afterwards the target's index and data files always agree.
#include "service/overlays/ovl06_file/fileops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "service/archive/arcdata.h"
#include "service/archive/archive.h"
#include "service/pc/platform.h"
#include "service/state/config.h"
#include "service/state/shared.h"
#include "service/tests/support/fault_fs.h"
#include "service/tests/support/host_files.h"
#include "service/tests/support/temp_drive.h"

using namespace zd418::ovl06;

namespace zd418 {
namespace {

namespace fs = std::filesystem;

const std::string kSerial = "123ABC4567", kOther = "999XYZ0001";
// The data file's name comes from the serial: the letter A, its first seven characters, a dot,
// then its last three. 123ABC4567 gives A123ABC4.567, and by the same rule 999XYZ0001 gives
// A999XYZ0.001.
const std::string kFile = "A123ABC4.567";



class FileOps : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  // The archive code holds a plain pointer to its file system. It must not go on pointing at
  // m_fault, which ends with the fixture.
  void TearDown() override { archivestate().fs = &systemFs(); }

  // An archive holding two radios and an empty backup folder.
  void fresh() {
    m_drive.reset();  // its end starts a fresh program, so before the new drive
    m_drive = std::make_unique<test::TempDrive>();
    fs::create_directories(m_drive->path("ARCH"));
    fs::create_directories(m_drive->path("BACK"));
    config().setPath(kPathRadio, "C:\\ARCH");
    config().setPath(kPathBackup, "C:\\BACK");
    addRecord("ARCH", kOther, "OTHER CUSTOMER", "01-02-1993", "other");
    addRecord("ARCH", kSerial, "FIRST CUSTOMER", "03-07-1994", std::string(512, 'n'));
  }
  // Creates the folder's index only when there is none, so repeated calls add records to the same
  // one. The data file is written last because its name is read from the entry after arcappend has
  // taken it; the entry starts with that name empty.
  void addRecord(const std::string& dir, const std::string& serial, const std::string& customer,
                 const std::string& date, const std::string& data,
                 const std::string& model = "MODEL 16 CHARS  ") {
    std::string index = "C:\\" + dir + "\\ZD418.DBF";
    if (!fs::exists(m_drive->path(dir + "/ZD418.DBF"))) {
      ASSERT_EQ(arccreate(index), 0);
    }
    std::uint32_t count = 0;
    std::string err;
    ASSERT_EQ(archdr(index, count, err), 0);
    // The customer field is a fixed 15 characters, padded or cut. "FIRST CUSTOMER" has 14, so it
    // reads back with one trailing blank.
    ArcEntry e{serial, model, "", date, (customer + std::string(15, ' ')).substr(0, 15)};
    ASSERT_EQ(arcappend(e, 'A'), 0);
    if (!data.empty()) test::writeFile(m_drive->path(dir + "/" + e.filename), data);
  }
  // The record of the serial in the index of a folder (read without faults), or none.
  std::optional<ArcEntry> record(const std::string& dir, const std::string& serial) {
    archivestate().fs = &systemFs();
    std::uint32_t count = 0;
    std::string err;
    // A folder without an index counts as having no record, which lets the checks on BACK hold
    // even when a copy stopped before its index existed.
    if (archdr("C:\\" + dir + "\\ZD418.DBF", count, err) != 0) return std::nullopt;
    std::string name;
    int n = 0;
    // arcfind turns the serial into a record position, and the page listed from that position has
    // the wanted record first.
    if (arcfind(serial, name, n) != 0) return std::nullopt;
    ArcPage page{};
    arclist(n, page);
    return page[0];
  }
  bool hasFile(const std::string& dir, const std::string& name = kFile) {
    return fs::exists(m_drive->path(dir + "/" + name));
  }
  // Runs op with call k of the file system failing; false once op ran without a failure.
  template <class Op>
  bool withFault(int k, Op op, FileOutcome& out) {
    // A new FaultFs restarts the call count for each run. Calls count from 0, so an operation that
    // makes five is failed at k = 0 to 4; at k = 5 the count is not above k, and the result is
    // false.
    m_fault = test::FaultFs{};
    m_fault.failAt = k;
    archivestate().fs = &m_fault;
    out = op();
    archivestate().fs = &systemFs();
    return m_fault.calls > k;
  }
  std::unique_ptr<test::TempDrive> m_drive;
  test::FaultFs m_fault;
};

TEST_F(FileOps, CreatePathGivesEachOutcomeAndAnEmptyIndex) {
  struct Case {
    const char* path;
    CreateOutcome outcome;
    const char* text;
  };
  // The rows depend on their order: the first makes NEW, so the same path in the second already
  // exists. The third fails for want of its parent folder, and the fourth is refused for its
  // forward slash.
  const Case cases[] = {{"C:\\NEW", CreateOutcome::kCreated, "Directory Created"},
                        {"C:\\NEW", CreateOutcome::kExists, "Directory Already Exists"},
                        {"C:\\MISSING\\SUB", CreateOutcome::kFailed, "Error occurred in creation"},
                        {"C:\\NEW/SUB", CreateOutcome::kInvalid, "Invalid Path."}};
  for (const Case& c : cases) {
    EXPECT_EQ(createFolder(c.path), c.outcome) << c.path;
    EXPECT_EQ(createText(c.outcome), c.text);
  }
  EXPECT_FALSE(fs::exists(m_drive->path("NEW/SUB")));
  ASSERT_EQ(createIndex("C:\\NEW"), 0);
  EXPECT_EQ(fs::file_size(m_drive->path("NEW/ZD418.DBF")), 194u);
  int result = 0, last = 0;
  std::string full;
  arcopenlist(result, last, "ZD418.DBF", full, "C:\\NEW");
  EXPECT_EQ(result, 9);  // empty
  // Repeater mode changes the index's name to WX620.DBF in the same folder. The path's trailing
  // backslash is accepted too.
  shared().repeatermode = 1;
  ASSERT_EQ(createIndex("C:\\NEW\\"), 0);
  EXPECT_TRUE(fs::exists(m_drive->path("NEW/WX620.DBF")));
}

TEST_F(FileOps, DeleteRemovesFileAndRecordOrNeither) {
  // The loop needs no upper limit: it moves the failure one call further each time and ends with
  // the first run that meets none. Each pass starts from fresh folders, since the one before may
  // have deleted the radio.
  for (int k = 0;; ++k) {
    SCOPED_TRACE(k);
    fresh();
    ArcFound found;
    // The search runs before the fault is set up, so only the calls of the deletion itself are
    // counted and failed.
    ASSERT_EQ(findSerial(false, kSerial, found), FileOutcome::kDone);
    EXPECT_EQ(found.filename, kFile);
    FileOutcome out;
    bool faulted = withFault(k, [&] { return deleteArchived(found); }, out);
    // Record and file must both be there or both be gone, and the next check ties the reported
    // outcome to which of the two it was.
    EXPECT_EQ(record("ARCH", kSerial).has_value(), hasFile("ARCH"));
    EXPECT_EQ(out == FileOutcome::kDone, !hasFile("ARCH"));
    ASSERT_TRUE(record("ARCH", kOther));  // the other radio is untouched
    EXPECT_EQ(test::readFile(m_drive->path("ARCH/A999XYZ0.001")), "other");
    if (!faulted) {
      EXPECT_EQ(out, FileOutcome::kDone);
      break;
    }
  }
  // The folders are still those of the last pass, whose deletion succeeded, so the serial can no
  // longer be found.
  ArcFound none;
  EXPECT_EQ(findSerial(false, kSerial, none), FileOutcome::kNotFound);
}

// A record whose FILENAME is no data file's name: the record is deleted and no file outside
// the archive is looked at or removed.
TEST_F(FileOps, DeleteChecksTheRecordsFileNameFirst) {
  struct Case {
    const char* name;  // 12 characters as the index holds them
  } cases[] = {{"A\\..\\OUT.DAT"}, {"A/../OUT.DAT"}, {"A123ABC4.56 "}, {"            "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    // The folder A has to exist for A/../OUT.DAT to resolve to ARCH/OUT.DAT on the host. Without
    // it the path would lead nowhere, and OUT.DAT would survive even if the name were not checked.
    fs::create_directories(m_drive->path("ARCH/A"));
    test::writeFile(m_drive->path("ARCH/OUT.DAT"), "outside");
    ArcFound found;
    ASSERT_EQ(findSerial(false, kSerial, found), FileOutcome::kDone);
    // Only the found copy gets the odd name; the index still holds the proper one.
    found.filename = c.name;
    EXPECT_EQ(deleteArchived(found), FileOutcome::kDone);
    EXPECT_FALSE(record("ARCH", kSerial));
    EXPECT_EQ(test::readFile(m_drive->path("ARCH/OUT.DAT")), "outside");
    EXPECT_TRUE(hasFile("ARCH"));  // the serial's own file is not the record's
    EXPECT_TRUE(record("ARCH", kOther));
  }
}

TEST_F(FileOps, UpdateBackupAddsFileAndRecordOrNeither) {
  for (int k = 0;; ++k) {
    SCOPED_TRACE(k);
    fresh();
    FileOutcome out;
    // With false the copy goes from the radio archive to the backup, with true the other way. BACK
    // has no index yet, so creating it is among the calls that get failed.
    bool faulted = withFault(k, [] { return copyArchived(false, kSerial); }, out);
    std::optional<ArcEntry> r = record("BACK", kSerial);
    EXPECT_EQ(r.has_value(), hasFile("BACK"));
    EXPECT_EQ(out == FileOutcome::kDone, hasFile("BACK"));
    if (r) {
      EXPECT_EQ(r->customer, "FIRST CUSTOMER ");
      EXPECT_EQ(r->date, "03-07-1994");
      EXPECT_EQ(test::readFile(m_drive->path("BACK/" + kFile)), std::string(512, 'n'));
    }
    EXPECT_EQ(test::readFile(m_drive->path("ARCH/" + kFile)), std::string(512, 'n'));  // source kept
    if (!faulted) {
      EXPECT_EQ(out, FileOutcome::kDone);
      break;
    }
  }
}

TEST_F(FileOps, RestoreOverAnOlderCopyChangesFileAndRecordTogether) {
  for (int k = 0;; ++k) {
    SCOPED_TRACE(k);
    fresh();
    // The backup copy differs from the archive's in size, bytes, date, customer and model, so a
    // mixture of old and new shows up in at least one check.
    addRecord("BACK", kSerial, "BACKUP CUSTOMER", "12-31-1995", std::string(2560, 'b'), "LARGER MODEL    ");
    FileOutcome out;
    bool faulted = withFault(k, [] { return copyArchived(true, kSerial); }, out);
    std::optional<ArcEntry> r = record("ARCH", kSerial);
    // The archive already held this serial, so a record must be found after every pass, failed or
    // not.
    ASSERT_TRUE(r);
    std::string bytes = test::readFile(m_drive->path("ARCH/" + kFile));
    if (out == FileOutcome::kDone) {
      EXPECT_EQ(bytes, std::string(2560, 'b'));
      EXPECT_EQ(r->date, "12-31-1995");
      EXPECT_EQ(r->customer, "BACKUP CUSTOMER");
      EXPECT_EQ(r->model, "LARGER MODEL    ");  // the record names the model of the file restored
    } else {
      // After a failure the old file must be whole and its record unchanged in every field, not
      // merely present.
      EXPECT_EQ(bytes, std::string(512, 'n'));
      EXPECT_EQ(r->date, "03-07-1994");
      EXPECT_EQ(r->customer, "FIRST CUSTOMER ");
      EXPECT_EQ(r->model, "MODEL 16 CHARS  ");
    }
    if (!faulted) {
      EXPECT_EQ(out, FileOutcome::kDone);
      break;
    }
  }
}

TEST_F(FileOps, RefusalsWriteNothing) {
  // This is the radio archive's folder in lower case with a trailing backslash. Neither difference
  // makes it another folder, so both directions are refused.
  config().setPath(kPathBackup, "c:\\arch\\");
  EXPECT_TRUE(sameFolder("c:\\arch\\", "C:\\ARCH"));
  EXPECT_FALSE(sameFolder("C:\\ARCH", "C:\\BACK"));
  EXPECT_EQ(copyArchived(true, kSerial), FileOutcome::kSameFolder);
  EXPECT_EQ(copyArchived(false, kSerial), FileOutcome::kSameFolder);

  config().setPath(kPathBackup, "C:\\BACK");
  EXPECT_EQ(copyArchived(false, "NOSUCHSER"), FileOutcome::kNotFound);
  // This geometry leaves too little room for the 512-byte file. The refusal has to come before
  // anything is created, so BACK gets neither data file nor index.
  platform().drives.setGeometrySource([](const std::string&) { return DiskGeometry{1, 1, 256}; });
  EXPECT_EQ(copyArchived(false, kSerial), FileOutcome::kNoSpace);
  EXPECT_FALSE(hasFile("BACK"));
  EXPECT_FALSE(fs::exists(m_drive->path("BACK/ZD418.DBF")));
  // This relies on the refused copy above having left BACK without an index.
  EXPECT_EQ(copyArchived(true, kSerial), FileOutcome::kNoIndex);  // the backup has no index
}

TEST_F(FileOps, SerialKeysAreTenCharacters) {
  // Short serials are padded with blanks on the right, and long ones are cut to their first ten
  // characters rather than refused.
  EXPECT_EQ(serialKey("123"), "123       ");
  EXPECT_EQ(serialKey("123ABC4567XYZ"), "123ABC4567");
}

}  // namespace
}  // namespace zd418
