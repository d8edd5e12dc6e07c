// The archive index operations: header check, creation, listing, search, field reads and the
// three changes (append, update, delete), each of which writes the whole new index beside
// the old one and renames it into place.
#include "service/archive/arcindex.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "service/archive/arcfile.h"
#include "service/archive/archive.h"
#include "service/state/userport.h"

namespace zd418 {
namespace {

using FileBytes = std::vector<std::uint8_t>;

constexpr std::size_t kDescriptorStart = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kDescriptorLength = 16;  // the field length byte of a descriptor
constexpr int kModelField = 1, kFileNameField = 2, kDateField = 3, kCustomerField = 4;
constexpr std::size_t kSerialWidth = 10, kModelWidth = 16, kNameWidth = 12, kDateWidth = 8;
constexpr std::size_t kCustomerWidth = 15, kEntryDateWidth = 10;
constexpr std::size_t kFindBytes = 13;  // flag, serial and two more bytes

struct FieldDef {
  const char* name;
  char type;
  std::uint8_t length;
};
constexpr std::array<FieldDef, kArcFields> kFields{{
    {"SERIAL", 'C', 10}, {"MODEL", 'C', 16}, {"FILENAME", 'C', 12},
    {"DATEPGM", 'D', 8}, {"CUSTOMER", 'C', 15}}};

ArcIdx& idx() { return archivestate().arcidx; }
HostFs& fs() { return *archivestate().fs; }

std::uint32_t get32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t get16le(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// text cut or blank-filled to width.
std::string fit(const std::string& text, std::size_t width) {
  std::string s = text.substr(0, std::min(text.size(), width));
  s.resize(width, ' ');
  return s;
}

FileBytes templateHeader() {
  FileBytes h(kArcHeaderSize, 0);
  h[0] = 0x03;
  h[1] = 0x57, h[2] = 0x03, h[3] = 0x0A;
  h[8] = static_cast<std::uint8_t>(kArcHeaderSize);
  h[10] = static_cast<std::uint8_t>(kArcRecordSize);
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    std::uint8_t* d = &h[kDescriptorStart + i * kDescriptorSize];
    std::memcpy(d, kFields[i].name, std::strlen(kFields[i].name));
    d[11] = static_cast<std::uint8_t>(kFields[i].type);
    d[kDescriptorLength] = kFields[i].length;
  }
  h[192] = 0x0D;
  return h;
}

// The open index file for reading, or -1 when the index is not open or cannot be opened.
int openIndex() {
  if (!idx().open) return -1;
  std::string host;
  int err = 0;
  if (!arcfile::hostPath(idx().path, host, err)) return -1;
  return fs().open(host, O_RDONLY, 0);
}

bool readAt(int fd, void* buf, std::size_t n, long long at) {
  return at >= 0 && fs().pread(fd, buf, n, at) == static_cast<long>(n);
}

long long recordAt(int n) {
  return static_cast<long long>(n) * idx().recordLength + idx().headerLength;
}

// Reads width bytes of field f of record n: 0, 1 not open or outside, 2 read failed.
int readField(int n, int f, std::size_t width, std::string& out) {
  int fd = openIndex();
  if (fd < 0) return 1;
  long long at = recordAt(n) + idx().fieldPos[static_cast<std::size_t>(f)];
  std::string buf(width, ' ');
  int result = 0;
  if (n < 0 || at + static_cast<long long>(width) > fs().size(fd)) {
    result = 1;
  } else if (!readAt(fd, buf.data(), width, at)) {
    result = 2;
  }
  fs().close(fd);
  if (result == 0) out = buf;
  return result;
}

// The index as it stands on disk, for a change: 0, or 1 when it is not open, cannot be read,
// or its header or records are not whole.
int loadIndex(FileBytes& bytes, std::string& host, std::uint32_t& count) {
  int err = 0;
  if (!idx().open || !arcfile::hostPath(idx().path, host, err)) return 1;
  if (readWholeFile(fs(), host, bytes) != 0 || bytes.size() < kArcHeaderMin) return 1;
  count = get32(&bytes[4]);
  if (get16le(&bytes[10]) != kArcRecordSize || get16le(&bytes[8]) < kArcHeaderMin) return 1;
  std::uint64_t end = get16le(&bytes[8]) + static_cast<std::uint64_t>(count) * kArcRecordSize;
  return end <= bytes.size() ? 0 : 1;
}

// After a change on disk: the state follows the header written.
void keepHeader(const FileBytes& bytes) {
  idx().count = static_cast<std::uint16_t>(get32(&bytes[4]));
  idx().headerLength = get16le(&bytes[8]);
  idx().recordLength = get16le(&bytes[10]);
}

ArcEntry entryOf(const std::uint8_t* rec) {
  auto text = [rec](std::size_t from, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(rec + from), n);
  };
  ArcEntry e;
  e.serial = text(1, kSerialWidth);
  e.model = text(11, kModelWidth);
  e.filename = text(27, kNameWidth);
  e.date = text(43, 2) + "-" + text(45, 2) + "-" + text(39, 4);
  e.customer = text(47, kCustomerWidth);
  return e;
}

}  // namespace

bool arcnamevalid(const std::string& name) {
  auto alnum = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (name.size() != 12 || name[8] != '.' || !alnum(name[0]) || (name[0] >= '0' && name[0] <= '9'))
    return false;
  return std::all_of(name.begin() + 1, name.begin() + 8, alnum) &&
         std::all_of(name.begin() + 9, name.end(), alnum);
}

std::string arcfilename(const std::string& serial, char letter) {
  if (serial.size() != kSerialWidth) return {};
  std::string name = std::string(1, letter) + serial.substr(0, 7) + "." + serial.substr(7, 3);
  return arcnamevalid(name) ? name : std::string();
}

int archdr(const std::string& path, std::uint32_t& count, std::string& errorText) {
  count = 0;
  idx().open = false;
  std::string host;
  int err = 0;
  errno = 0;
  int fd = arcfile::hostPath(path, host, err) ? fs().open(host, O_RDWR, 0) : -1;
  if (fd < 0) {
    errorText = std::strerror(err != 0 ? err : (errno != 0 ? errno : EIO));
    return 1;
  }
  std::array<std::uint8_t, kArcHeaderMin> h{};
  bool read = readAt(fd, h.data(), h.size(), 0);
  const long long size = fs().size(fd);
  fs().close(fd);
  if (!read || size < get16le(&h[8])) return 1;  // the header is not all there
  count = get32(&h[4]);
  idx().count = static_cast<std::uint16_t>(count);
  idx().headerLength = get16le(&h[8]);
  idx().recordLength = get16le(&h[10]);
  unsigned p = 1;
  for (std::size_t i = 0; i < kArcFields; ++i) {
    idx().fieldPos[i] = static_cast<std::uint16_t>(p);
    p += h[kDescriptorStart + i * kDescriptorSize + kDescriptorLength];
  }
  // Records are read whole into the record layout, and records inside the header would be
  // overwritten by the first change, so a record length other than the fields' or a header
  // shorter than its own descriptors makes the index as unusable as fields that do not add up.
  if (p != kArcRecordSize || idx().recordLength != kArcRecordSize ||
      idx().headerLength < kArcHeaderMin)
    return 3;
  idx().open = true;
  idx().path = path;
  return 0;
}

int arccreate(const std::string& path) {
  std::string host;
  int err = 0;
  if (arcfile::hostPath(path, host, err)) err = replaceWholeFile(fs(), host, templateHeader());
  if (err == 0) return 0;
  std::string report = std::string("File not created: ") + std::strerror(err);
  userport().report(report);
  return 1;
}

int arclist(int n, ArcPage& entries) {
  int fd = openIndex();
  if (fd < 0) return 1;
  int filled = 0;
  std::array<std::uint8_t, kArcRecordSize> rec{};
  for (long k = n; filled < kArcPage && k < idx().count; ++k) {
    if (k < 0 || !readAt(fd, rec.data(), rec.size(), recordAt(static_cast<int>(k)))) break;
    entries[static_cast<std::size_t>(filled++)] = entryOf(rec.data());
  }
  fs().close(fd);
  return filled;
}

int arcfind(const std::string& serial, std::string& filename, int& record) {
  record = 0;
  int fd = openIndex();
  if (fd < 0) return 1;
  const std::string key = fit(serial, kSerialWidth);
  std::array<std::uint8_t, kFindBytes> rec{};
  int result = 1;
  // Records past the header's count are no part of the index.
  for (; record < idx().count; ++record) {
    if (!readAt(fd, rec.data(), rec.size(), recordAt(record))) break;
    if (std::memcmp(rec.data() + 1, key.data(), kSerialWidth) != 0) continue;
    std::string name(kNameWidth, ' ');
    long long at = recordAt(record) + idx().fieldPos[kFileNameField];
    if (readAt(fd, name.data(), kNameWidth, at)) {
      filename = name;
      result = 0;
    }
    break;
  }
  fs().close(fd);
  return result;
}

int arcgetname(int n, std::string& filename) { return readField(n, kFileNameField, kNameWidth, filename); }

int arcgetcust(int n, std::string& customer) {
  return readField(n, kCustomerField, kCustomerWidth, customer);
}

int arcappend(ArcEntry& e, char letter) {
  FileBytes bytes;
  std::string host;
  std::uint32_t count = 0;
  if (loadIndex(bytes, host, count) != 0) return 1;
  const std::string name = arcfilename(fit(e.serial, kSerialWidth), letter);
  if (name.empty()) return 1;  // a serial that names no file of the archive folder
  put32(&bytes[4], count + 1);
  e.filename = name;
  const std::string date = fit(e.date, kEntryDateWidth);
  const std::string rec = " " + fit(e.serial, kSerialWidth) + fit(e.model, kModelWidth) + e.filename +
                          date.substr(6, 4) + date.substr(0, 2) + date.substr(3, 2) +
                          fit(e.customer, kCustomerWidth);
  std::size_t at = get16le(&bytes[8]) + static_cast<std::size_t>(count) * kArcRecordSize;
  if (bytes.size() < at + kArcRecordSize) bytes.resize(at + kArcRecordSize);
  std::copy(rec.begin(), rec.end(), bytes.begin() + static_cast<long>(at));
  if (replaceWholeFile(fs(), host, bytes) != 0) return 2;
  keepHeader(bytes);
  return 0;
}

int arcupdate(int n, const std::string& date, const std::string& customer, const std::string& model) {
  FileBytes bytes;
  std::string host;
  std::uint32_t count = 0;
  if (loadIndex(bytes, host, count) != 0 || n < 0 || static_cast<std::uint32_t>(n) >= count) return 1;
  const long long rec = recordAt(n);
  struct Put {
    int field;
    std::size_t width;
    const std::string& text;
  };
  std::vector<Put> puts = {{kDateField, kDateWidth, date}, {kCustomerField, kCustomerWidth, customer}};
  if (!model.empty()) puts.push_back({kModelField, kModelWidth, model});
  for (const Put& p : puts)
    if (rec + idx().fieldPos[p.field] + static_cast<long long>(p.width) > static_cast<long long>(bytes.size()))
      return 1;
  for (const Put& p : puts) {
    const std::string t = fit(p.text, p.width);
    std::copy(t.begin(), t.end(), bytes.begin() + rec + idx().fieldPos[p.field]);
  }
  return replaceWholeFile(fs(), host, bytes) == 0 ? 0 : 1;
}

int arcdelete(int n) {
  FileBytes bytes;
  std::string host;
  std::uint32_t count = 0;
  if (loadIndex(bytes, host, count) != 0 || n < 0 || static_cast<std::uint32_t>(n) >= count) return 1;
  const std::size_t start = get16le(&bytes[8]);
  const std::size_t from = start + (static_cast<std::size_t>(n) + 1) * kArcRecordSize;
  const std::size_t end = start + static_cast<std::size_t>(count) * kArcRecordSize;
  std::copy(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(end),
            bytes.begin() + static_cast<long>(from - kArcRecordSize));
  bytes.resize(end - kArcRecordSize);
  put32(&bytes[4], count - 1);
  if (replaceWholeFile(fs(), host, bytes) != 0) return 2;
  keepHeader(bytes);
  return 0;
}

}  // namespace zd418
