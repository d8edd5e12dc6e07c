// The ".DAT" file: layout of what is written, the signature and length checks on reading,
// and the atomic replacement (a failed or killed write leaves the old file and no temporary
// file; named pipes are never waited on).
#include "link/imagefile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "link/atomicfile.h"
#include "link/imagelayout.h"

namespace q7 {
namespace {

// Writes and reads image files in a temporary directory that each test makes for itself, then
// checks the returned result, the file's bytes and often the directory listing, which shows
// leftovers the bytes would not. Failures are produced by replacing entries in the table that
// fileWriteCalls() returns. InjectedFault restores that shared table at the end of its scope,
// while the kill test changes it in a forked child, whose memory is separate from the parent's.
struct TempDir {
  std::string path;
  TempDir() {
    // A writable array, because mkdtemp puts the chosen characters over the X's in place.
    char name[] = "/tmp/imagefile-XXXXXX";
    path = mkdtemp(name);
  }
  ~TempDir() {
    // Gives the owner full rights back first, since rm cannot empty a directory it may not search
    // or write.
    chmod(path.c_str(), 0700);
    std::string cmd = "rm -rf '" + path + "'";
    [[maybe_unused]] int rc = std::system(cmd.c_str());
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
  // The names come in the order readdir gives them, so a caller expecting more than one has to
  // sort.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    DIR* d = opendir(path.c_str());
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") out.push_back(n);
    }
    closedir(d);
    return out;
  }
};

void putFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and the
  // file closed before returning.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators take every byte as it is, white space included. A file that cannot be
  // opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), {}};
}

// An image text whose byte k is k mod 256, so every position is told apart.
std::string countingImage() {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (std::size_t k = 0; k < kImageSize; ++k) {
    // The mask keeps the index below 16 once k passes 255: k = 0x1A7 becomes 0xA7 and gives "A7".
    hex += digits[(k & 0xFF) >> 4];
    hex += digits[k & 0x0F];
  }
  return hex;
}

TEST(ImageFile, WritesSignatureThenImageBytes) {
  TempDir dir;
  std::string path = dir.file("radio.DAT");
  ASSERT_FALSE(writeDatFile(path, countingImage()));
  std::vector<std::uint8_t> bytes = fileBytes(path);
  // Five signature bytes and 848 image bytes.
  ASSERT_EQ(bytes.size(), 853u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "RJQ82");
  for (std::size_t k = 0; k < kImageSize; ++k) ASSERT_EQ(bytes[5 + k], k & 0xFF) << k;
  EXPECT_EQ(dir.names(), std::vector<std::string>{"radio.DAT"});
}

TEST(ImageFile, ReadGivesBackTheImageAndIgnoresExtraBytes) {
  TempDir dir;
  std::string path = dir.file("x");
  std::vector<std::uint8_t> bytes = datBytesOfImage(countingImage());
  // 40 bytes past the 853 that are needed, which must not reach the image text.
  bytes.insert(bytes.end(), 40, 0x00);
  putFile(path, bytes);
  DatReadResult r = readDatFile(path);
  EXPECT_EQ(r.fault, DatFault::none);
  EXPECT_EQ(r.imageHex, countingImage());
}

TEST(ImageFile, OverwritingALongerFileLeavesExactly853Bytes) {
  TempDir dir;
  std::string path = dir.file("old.DAT");
  // Longer than the new content, so an overwrite without shortening would leave 0x55 bytes at the
  // end.
  putFile(path, std::vector<std::uint8_t>(2000, 0x55));
  chmod(path.c_str(), 0640);
  ASSERT_FALSE(writeDatFile(path, countingImage()));
  EXPECT_EQ(fileBytes(path).size(), 853u);
  struct stat st {};
  stat(path.c_str(), &st);
  // The replacement must take over the old file's mode.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(ImageFile, EveryBitOfTheSignatureCounts) {
  std::vector<std::uint8_t> good = datBytesOfImage(countingImage());
  ASSERT_EQ(imageOfDatBytes(good).fault, DatFault::none);
  for (std::size_t byte = 0; byte < 5; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<std::uint8_t> bad = good;
      // Flips a single bit, giving 40 damaged signatures in all. Bit 0 of the first byte, for
      // example, turns 'R' (0x52) into 'S' (0x53).
      bad[byte] ^= static_cast<std::uint8_t>(1 << bit);
      DatReadResult r = imageOfDatBytes(bad);
      EXPECT_EQ(r.fault, DatFault::wrongSignature) << byte << "/" << bit;
      EXPECT_TRUE(r.imageHex.empty());
    }
  }
}

TEST(ImageFile, ShortFilesWithTheSignatureAreRefused) {
  std::vector<std::uint8_t> good = datBytesOfImage(countingImage());
  // No bytes, the signature alone, a partial image, and one byte less than the minimum. All four
  // report the same fault as a wrong signature.
  for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{600}, std::size_t{852}}) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
    EXPECT_EQ(imageOfDatBytes(cut).fault, DatFault::wrongSignature) << size;
  }
}

TEST(ImageFile, MissingAndUnreadableFilesAreToldApart) {
  TempDir dir;
  EXPECT_EQ(readDatFile(dir.file("none.DAT")).fault, DatFault::missing);
  // A directory exists, so it counts as unreadable and not as missing.
  DatReadResult folder = readDatFile(dir.path);
  EXPECT_EQ(folder.fault, DatFault::unreadable);
  EXPECT_TRUE(folder.error.has_value());
}

// Makes one system call of the atomic write fail for the life of the object.
struct InjectedFault {
  explicit InjectedFault(void (*set)(FileWriteCalls&)) { set(fileWriteCalls()); }
  // Restores the whole system table, not the state found on construction, so two of these objects
  // must not overlap.
  ~InjectedFault() { fileWriteCalls() = systemFileWriteCalls(); }
};

ssize_t diskFull(int, const void*, std::size_t) {
  // Sets errno as the real call would, since -1 alone does not tell the cause.
  errno = ENOSPC;
  return -1;
}
int failingFlush(int) {
  errno = EIO;
  return -1;
}
int failingRename(const char*, const char*) {
  errno = EXDEV;
  return -1;
}
int failingCreate(const char*, int, mode_t) {
  errno = EACCES;
  return -1;
}
// A file system without unnamed temporary files: the fixed name is written instead.
int noUnnamedFiles(const char* path, int flags, mode_t mode) {
  // The whole mask is compared because O_TMPFILE shares bits with O_DIRECTORY on Linux; a plain
  // "and" would also match the opening of a directory.
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return ::open(path, flags, mode);
}

TEST(ImageFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  using Set = void (*)(FileWriteCalls&);
  // The last two entries also turn off unnamed files, so the way through the fixed temporary name
  // is tested for a failed write and a failed rename too.
  const Set faults[] = {
      [](FileWriteCalls& c) { c.write = diskFull; },
      [](FileWriteCalls& c) { c.fsync = failingFlush; },
      [](FileWriteCalls& c) { c.rename = failingRename; },
      [](FileWriteCalls& c) { c.open = failingCreate; },
      [](FileWriteCalls& c) { c.open = noUnnamedFiles, c.write = diskFull; },
      [](FileWriteCalls& c) { c.open = noUnnamedFiles, c.rename = failingRename; },
  };
  for (std::size_t i = 0; i < std::size(faults); ++i) {
    TempDir dir;
    std::string path = dir.file("keep.DAT");
    putFile(path, {1, 2, 3});
    // Set after the old file is in place and kept until the end of the loop body. The checks below
    // read through streams and readdir, which do not use the table.
    InjectedFault fault(faults[i]);
    LinkResult e = writeDatFile(path, countingImage());
    ASSERT_TRUE(e.has_value()) << i;
    EXPECT_EQ(fileBytes(path), (std::vector<std::uint8_t>{1, 2, 3})) << i;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"keep.DAT"}) << i;
  }
}

// A write killed at its worst moment (the bytes half written) leaves nothing but the old
// file behind; without unnamed files it leaves the fixed temporary name, which the next
// write reuses and removes.
TEST(ImageFile, AWriteKilledHalfwayLeavesNoFileBehind) {
  for (bool unnamed : {true, false}) {
    TempDir dir;
    std::string path = dir.file("keep.DAT");
    putFile(path, {1, 2, 3});
    // The child gets its own copy of the call table, so the parent's calls stay real and need no
    // restoring.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!unnamed) fileWriteCalls().open = noUnnamedFiles;
      fileWriteCalls().write = [](int fd, const void* data, std::size_t) -> ssize_t {
        // Lets at most 100 bytes reach the file before the process kills itself. SIGKILL cannot be
        // caught, so no clean-up code runs in the child.
        [[maybe_unused]] ssize_t n = ::write(fd, data, 100);
        ::kill(::getpid(), SIGKILL);
        return -1;
      };
      writeDatFile(path, countingImage());
      // Reached only if the kill did not happen. _exit skips destructors, so the child does not
      // remove the directory the parent still uses, and the normal exit fails the WIFSIGNALED
      // check.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(fileBytes(path), (std::vector<std::uint8_t>{1, 2, 3})) << unnamed;
    std::vector<std::string> left = dir.names();
    // readdir promises no order. Sorted, "keep.DAT" comes before "keep.DAT.new" because it is a
    // prefix of it.
    std::sort(left.begin(), left.end());
    if (unnamed) EXPECT_EQ(left, std::vector<std::string>{"keep.DAT"});
    else EXPECT_EQ(left, (std::vector<std::string>{"keep.DAT", "keep.DAT.new"}));
    // The parent writes with the real calls, and a leftover "keep.DAT.new" must neither stop it
    // nor survive it.
    ASSERT_FALSE(writeDatFile(path, countingImage()).has_value()) << unnamed;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"keep.DAT"}) << unnamed;
    EXPECT_EQ(fileBytes(path).size(), kDatFileSize);
  }
}

TEST(ImageFile, ANamedPipeInPlaceOfTheFileIsUnreadableAtOnce) {
  TempDir dir;
  std::string path = dir.file("pipe.DAT");
  // Nobody opens the writing end, so an ordinary blocking open for reading would hang here
  // forever.
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  EXPECT_EQ(readDatFile(path).fault, DatFault::unreadable);
}

TEST(ImageFile, ANewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn) {
  TempDir dir;
  std::string path = dir.file("new.DAT");
  // Fixes the mask so the expected mode does not depend on who runs the test: 0666 without 022 is
  // 0644. The old mask is put back at the end.
  mode_t mask = umask(022);
  ASSERT_FALSE(writeDatFile(path, countingImage()).has_value());
  struct stat st {};
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  // Narrower than what the mask alone would give, so a mode that was not carried over would show
  // as 0644.
  chmod(path.c_str(), 0600);
  ASSERT_FALSE(writeDatFile(path, countingImage()).has_value());
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  umask(mask);
}

TEST(ImageFile, AFailedRenameRemovesTheTemporaryFile) {
  TempDir dir;
  std::string target = dir.file("taken");
  mkdir(target.c_str(), 0700);
  // Renaming a file onto a directory fails, which gives a real rename error without a replaced
  // call. The inner file shows that the directory was left alone.
  putFile(target + "/inside", {9});
  ASSERT_TRUE(writeDatFile(target, countingImage()).has_value());
  EXPECT_EQ(dir.names(), std::vector<std::string>{"taken"});
  EXPECT_EQ(fileBytes(target + "/inside"), std::vector<std::uint8_t>{9});
}

TEST(ImageFile, WriteIntoAMissingFolderFails) {
  TempDir dir;
  EXPECT_TRUE(writeDatFile(dir.file("no/such/x.DAT"), countingImage()).has_value());
}

}  // namespace
}  // namespace q7
