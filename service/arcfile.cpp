// Archive file steps over the program's DOS drives and the host file operations.
#include "service/arcfile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "service/bus.h"
#include "service/context.h"
#include "service/keybar.h"
#include "service/status.h"

namespace zd418::arcfile {
namespace {

// Resolves DOS paths, reads and replaces whole files through HostFs, and forwards screen calls to
// a hook or the program's own service. File steps report failure as an errno value, with EIO
// standing in when errno is 0, so a failure never looks like success. A replacement goes through a
// temporary file: write, sync, close, then rename, and the first error decides the result.
int lastError() { return errno != 0 ? errno : EIO; }

// Writes bytes to a new file at tmp and syncs it: 0 or an errno.
int writeTemp(HostFs& fs, const std::string& tmp, std::span<const std::uint8_t> bytes,
              std::size_t blockSize, const std::function<void(std::size_t)>& beforeBlock) {
  int fd = fs.open(tmp, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return lastError();
  // A block size of 0 means one write of everything. With 300 bytes and blocks of 128 the
  // positions are 0, 128 and 256, the last block holding 44 bytes. Empty input skips the loop, so
  // the step of 0 does no harm and an empty file results.
  std::size_t step = blockSize == 0 ? bytes.size() : blockSize;
  int err = 0;
  for (std::size_t at = 0; at < bytes.size() && err == 0; at += step) {
    if (beforeBlock) beforeBlock(at);
    std::size_t n = std::min(step, bytes.size() - at);
    // A short write counts as a failure too; it is not continued.
    if (fs.pwrite(fd, bytes.data() + at, n, static_cast<long long>(at)) != static_cast<long>(n))
      err = lastError();
  }
  if (err == 0 && fs.fsync(fd) != 0) err = lastError();
  // The descriptor is closed after a failure as well, but a close error does not replace an
  // earlier one.
  if (fs.close(fd) != 0 && err == 0) err = lastError();
  return err;
}

}  // namespace

bool hostPath(std::string_view dosPath, std::string& host, int& err) {
  Error e = ctx().drives.resolve(dosPath, host);
  if (!e) return true;
  err = e.sysErrno != 0 ? e.sysErrno : ENOENT;
  return false;
}

int readAll(HostFs& fs, const std::string& host, std::vector<std::uint8_t>& bytes) {
  // Cleared so that a short read, which sets no errno, is not reported with a value left from
  // earlier work.
  errno = 0;
  int fd = fs.open(host, O_RDONLY, 0);
  if (fd < 0) return lastError();
  long long size = fs.size(fd);
  int err = 0;
  if (size < 0) {
    err = lastError();
  } else {
    bytes.assign(static_cast<std::size_t>(size), 0);
    if (fs.pread(fd, bytes.data(), bytes.size(), 0) != static_cast<long>(size)) err = lastError();
  }
  fs.close(fd);
  return err;
}

long long fileSize(HostFs& fs, const std::string& host, int& err) {
  errno = 0;
  int fd = fs.open(host, O_RDONLY, 0);
  if (fd < 0) {
    err = lastError();
    return -1;
  }
  long long size = fs.size(fd);
  if (size < 0) err = lastError();
  fs.close(fd);
  return size;
}

int replaceFile(HostFs& fs, const std::string& host, std::span<const std::uint8_t> bytes,
                std::size_t blockSize, const std::function<void(std::size_t)>& beforeBlock) {
  errno = 0;
  // The suffix keeps the temporary file in the target's folder, hence on the same file system, as
  // rename needs to replace the old file in one step.
  const std::string tmp = host + ".$$$";
  int err = writeTemp(fs, tmp, bytes, blockSize, beforeBlock);
  if (err == 0 && fs.rename(tmp, host) != 0) err = lastError();
  if (err != 0) {
    // The error is already held in err, so whatever unlink does to errno cannot change the result.
    fs.unlink(tmp);
    return err;
  }
  fs.syncFolder(host);  // the new file is complete either way; this only makes the rename last
  return 0;
}

namespace {
ArchiveHooks& hooks() { return ctx().archive.hooks; }
}  // namespace

// The zd418:: qualifier matters: a plain keybar(bar) would call this function again without end.
// The same holds for showmsg and showprompt below.
void keybar(int bar) { hooks().keybar ? hooks().keybar(bar) : zd418::keybar(bar); }
void showmsg(int n) { hooks().showmsg ? hooks().showmsg(false, false, n) : zd418::showmsg(false, false, n); }
void showprompt(int n) { hooks().showprompt ? hooks().showprompt(n) : zd418::showprompt(n); }

void messageArea(const std::string& line1, const std::string& line2) {
  if (hooks().messageArea) return hooks().messageArea(line1, line2);
  ctx().ui.msgbuf = {line1, line2};
  zd418::showmsg(false, false, -1);
}

void delay(std::uint16_t ms) { hooks().delay ? hooks().delay(ms) : busdelay(ms); }

void errorReport(const std::string& text) {
  if (hooks().errorReport) return hooks().errorReport(text);
  std::fprintf(stderr, "%s\n", text.c_str());
}

bool repeater() { return ctx().ui.repeatermode != 0; }

}  // namespace zd418::arcfile
