// The model definition file ZD418.MDF: which radio models exist and what each can do. A
// 40-byte directory of five sections (offset, record size, record count) is followed by the
// sections' fixed-size records, back to back: 0 family names (by model code byte 2),
// 1 descriptions, 2 band records, 3 model data records, 4 model records (21 bytes, searched
// by their two key bytes). Here are the lookups model selection and the codec use, the four
// listings of the function screens, the whole-file check, and the update codes with which a
// technician adds or changes records.
//
// Every operation opens the file itself and closes it before it returns, except the listings,
// which keep it open from their first call until the list ends or fails. Results follow the
// program's convention: 0 for success, small codes for failures.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "service/pc/hostfs.h"

namespace zd418 {

constexpr int kMdfSections = 5;
constexpr int kMdfDirSize = 40;
constexpr int kMdfModelSize = 21;
constexpr int kMdfNameSize = 14;  // section 0 and 1 names; band records are read into 14 bytes

struct MdfSection {
  std::uint32_t offset = 0;
  std::uint16_t size = 0;
  std::uint16_t count = 0;
};
using MdfDirectory = std::array<MdfSection, kMdfSections>;

struct MdfState {
  std::string base = "ZD418";  // the files are base + ".MDF", ".TMP", ".BDF" on the current drive
  HostFs* fs = &systemFs();

  MdfDirectory dir{};  // as last read
  std::array<std::uint8_t, kMdfModelSize> model{};  // last model record read
  std::array<std::uint8_t, kMdfNameSize> name0{};   // last family name read
  std::array<std::uint8_t, kMdfNameSize> name1{};   // last description read
  std::array<std::uint8_t, kMdfNameSize> band{};    // last band record read

  // Open file and the listing that holds it.
  int fd = -1;
  bool readOnly = false;   // opened for reading only (a read-only file still serves lookups)
  int readOnlyErrno = 0;   // why it could not be opened for writing
  int lastErrno = 0;       // of the last failed system call, for the update's error text
  bool damaged = false;    // the last open found a section of records of size 0: refused
  int listing = -1;        // which listing keeps the file open, -1 none
  std::array<std::uint8_t, 256> marks{};
  std::array<std::uint8_t, 256> adjust385{};  // mdfrange: band marked by a 0xD1-0xD8 model
  int listPos = 0;
  std::array<std::uint8_t, 3> variant{};  // listing variant flags of band types 6, 7 and 8
};

// Opens the file for reading and writing (for reading alone when it is read-only) and reads
// the directory: 0 or -1. A file that cannot be opened asks notFound whether to try again; a
// damaged one (a section claiming records of size 0) is refused without asking.
int mdfopen();
void mdfclose();
// One record of a section, of the section's size: 0 or -1 (the number is not checked).
int mdfread(int section, int record, std::vector<std::uint8_t>& out);
int mdfwrite(int section, int record, std::span<const std::uint8_t> data);
// Creates the rebuild copy at a host path and writes the current directory at its start; the
// descriptor is left in fd. mdfdirwrite rewrites the directory of that copy.
int mdfcreate(const std::string& hostPath, int& fd);
int mdfdirwrite(int fd, const MdfDirectory& dir);

// 1 found (model, names and band record in their buffers), 0 not found, -1 file failure.
int mdfkey(std::uint8_t code1, std::uint8_t code2);
// 0 found with a data record (copied into buffer from index 2), 1 the file did not open,
// 2 seek or read failure, 3 not found or no data record.
int mdffind(std::uint8_t code1, std::uint8_t code2, std::span<std::uint8_t> buffer);
// The model record whose model number (bytes 3-14) is the given text, compared without
// surrounding blanks and in upper case: 1 found (its code bytes given back, the record in
// the model buffer), 0 not found (also for an empty or over-long text), -1 file failure.
int mdfmodelno(const std::string& number, std::uint8_t& code1, std::uint8_t& code2);

// The listings: continueList 0 starts, 1 gives the next entry; -1 at the end.
int mdflist(std::string& name, std::uint8_t code2, int continueList);
int mdfnext(std::string& modelNumber, std::uint8_t code2, int description, int band,
            int continueList);
int mdfrange(std::string& range, std::uint8_t code2, int description, int continueList);
int mdflist2(std::string& name, int continueList);

// Two's complement of the 8-bit sum of every byte of the file, 0-255; -1 when it won't open.
int mdfsum();
// 0 when the file's sum is the expected one (the MDF_SUM setting, the value of the issued
// file; while it is not set every readable file passes), 1 when it differs, -1 when the file
// cannot be opened.
int mdfcheck();

// Extends a section so that record number `record` (at or beyond its count) exists and
// holds data; the records between are zeros. 0 or -1.
int mdfinsert(int section, int record, std::span<const std::uint8_t> data);
// Adds a model record after the last one of section 4: 0 or -1.
int mdfappend(std::span<const std::uint8_t> record);
// Applies an update code: 0 done, 1 a character outside the alphabet, 2 check failed,
// 3 the file did not open or is damaged, 4 the change was not written (errorText then says
// why), -1 a failure while searching the model records.
int mdfupdate(const std::string& code, std::string& errorText);
// Decodes update-code symbols into bytes: 0, or 1 for a character outside the alphabet.
int b32unpack(const std::string& text, std::vector<std::uint8_t>& bytes);
// 0 when the bytes sum to 0 modulo 256, else 1.
int zerosum(std::span<const std::uint8_t> bytes);

MdfState& mdfstate();

}  // namespace zd418
