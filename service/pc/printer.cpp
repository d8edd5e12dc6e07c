// The file printer and the mapping of printer errors to status bits.
#include "service/pc/printer.h"

#include <fcntl.h>

#include <cerrno>

namespace zd418 {

std::uint8_t printerStatus(const Error& e) {
  if (!e) return 0;
  if (e.kind == ErrorKind::TimedOut) return kPrinterTimeout;
  if (e.kind != ErrorKind::System) return kPrinterIoError;
  switch (e.sysErrno) {
    case ENOSPC: return kPrinterOutOfPaper;
    case EAGAIN:
    case EBUSY:
    case ETIMEDOUT: return kPrinterTimeout;
    default: return kPrinterIoError;
  }
}

Error FilePrinter::open() {
  if (m_fd >= 0) return Error::ok();
  if (m_path.empty()) return Error::make(ErrorKind::InvalidArgument, "no printer is set");
  m_fd = m_fs.open(m_path, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY, 0666);
  if (m_fd < 0) return Error::fromErrno(errno, "opening the printer " + m_path);
  return Error::ok();
}

Error FilePrinter::write(std::uint8_t byte) {
  if (Error e = open()) return e;
  // The file is opened for appending, so the offset is not used: every byte goes to the end.
  long n = m_fs.pwrite(m_fd, &byte, 1, 0);
  if (n == 1) return Error::ok();
  if (n < 0) return Error::fromErrno(errno, "printing to " + m_path);
  return Error::make(ErrorKind::TimedOut, "the printer " + m_path + " took nothing");
}

void FilePrinter::close() {
  if (m_fd < 0) return;
  m_fs.close(m_fd);
  m_fd = -1;
}

}  // namespace zd418
