// The printer: a sink that takes the bytes of a print run. The real one is a file or device
// path from the settings, opened for appending (created when missing) at the start of a run
// and closed at its end; it is never a command. Failures come back as errors, which the print
// layer turns into the PC printer status bits it keeps.
#pragma once
#include <cstdint>
#include <string>

#include "service/pc/error.h"
#include "service/pc/hostfs.h"

namespace zd418 {

// Printer status bits as the PC's printer service reports them, after masking with 0x29.
inline constexpr std::uint8_t kPrinterTimeout = 0x01;
inline constexpr std::uint8_t kPrinterIoError = 0x08;
inline constexpr std::uint8_t kPrinterOutOfPaper = 0x20;

class Printer {
 public:
  virtual ~Printer() = default;
  // Makes the printer ready to take bytes; opening a ready printer again does nothing.
  virtual Error open() = 0;
  // Sends one byte (opening the printer first when it is not open).
  virtual Error write(std::uint8_t byte) = 0;
  // Ends a print run; later bytes open the printer again.
  virtual void close() = 0;
};

// The status bits an error of the printer stands for: 0 for success, out of paper for a
// full device (the parallel-port drivers report paper out this way), time-out for a device
// that is busy or does not answer, I/O error for everything else.
std::uint8_t printerStatus(const Error& e);

// A file or device path, appended to.
class FilePrinter final : public Printer {
 public:
  explicit FilePrinter(std::string path, HostFs& fs = systemFs()) : m_path(std::move(path)), m_fs(fs) {}
  ~FilePrinter() override { close(); }
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  Error open() override;
  Error write(std::uint8_t byte) override;
  void close() override;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
  HostFs& m_fs;
  int m_fd = -1;
};

}  // namespace zd418
