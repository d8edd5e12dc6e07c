// The archive index: a dBASE III table of the archived radios, "ZD418.DBF" in the radio
// archive folder and "WX620.DBF" in the repeater archive folder. A 194-byte header (version
// 0x03, date, 32-bit record count, header length 194, record length 62, five 32-byte field
// descriptors, 0x0D, 0x00) is followed by 62-byte records: a blank deletion flag, then SERIAL
// (10), MODEL (16), FILENAME (12), DATEPGM (8, YYYYMMDD) and CUSTOMER (15), each left-aligned
// and blank-filled. There is no end-of-file mark. An index written by a general dBASE tool,
// with a 193-byte header and an end-of-file mark after its records, is read and changed too.
//
// Every operation opens the index, does its work and closes it again; what lasts between
// calls is the index state that the header check sets (archivestate().arcidx). A change
// writes the whole new index beside the old one and renames it into place, so an index is
// never left half-written. Results are small codes, without messages of their own (except
// the ones arcopenlist shows).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "service/archive/archive.h"

namespace zd418 {

inline constexpr int kArcPage = 40;              // display entries one listing fills
inline constexpr std::size_t kArcHeaderSize = 194;
// The shortest header read: the five descriptors and the terminator, as general dBASE III
// writers give it (without the 0x00 after the terminator that the program's own template has).
inline constexpr std::size_t kArcHeaderMin = 193;
inline constexpr std::size_t kArcRecordSize = 62;
inline constexpr const char* kRadioIndexName = "ZD418.DBF";
inline constexpr const char* kRepeaterIndexName = "WX620.DBF";

// One record as the browser and the save screens hold it.
struct ArcEntry {
  std::string serial;    // 10 characters
  std::string model;     // 16
  std::string filename;  // 12
  std::string date;      // MM-DD-YYYY
  std::string customer;  // 15
};
using ArcPage = std::array<ArcEntry, kArcPage>;

// Header check: 0 accepted; 1 not opened (errorText filled) or header not read; 3 the
// field lengths do not add up to the record length.
int archdr(const std::string& path, std::uint32_t& count, std::string& errorText);
// A new empty index: 0 created, 1 not created.
int arccreate(const std::string& path);
// Up to 40 entries from record n on: the number filled; 1 when the index is not open or
// cannot be opened.
int arclist(int n, ArcPage& entries);
// The first record whose serial number is the 10-character key: 0 found (filename, record
// set); 1 not found (record = the number compared), not open or read error.
int arcfind(const std::string& serial, std::string& filename, int& record);
// One field of record n: 0 read; 1 not open or outside the file; 2 read failed.
int arcgetname(int n, std::string& filename);
int arcgetcust(int n, std::string& customer);
// Appends e, forming its file name from the mode letter and the serial number (e.filename
// is changed): 0 appended; 1 not open or not readable; 2 the index not written.
int arcappend(ArcEntry& e, char letter);
// Rewrites DATEPGM (YYYYMMDD) and CUSTOMER of record n, and MODEL too when a model is given
// (the codeplug filed now may be of another model than the one filed before): 0 written;
// 1 not open, no such record, or not written.
int arcupdate(int n, const std::string& date, const std::string& customer, const std::string& model = {});
// Removes record n, moving the later ones down: 0 deleted; 1 not open, not readable or no
// such record; 2 the index not written.
int arcdelete(int n);
// Opens the index `name` in directory `dir` for the browser: result 0 open, 1 not found or
// not readable, 2 a "/" in the directory, 3 damaged, 9 empty or missing, or the system's
// error number when the directory does not exist; fullPath is the index path, last the last
// record number (count - 1).
void arcopenlist(int& result, int& last, const std::string& name, std::string& fullPath,
                 const std::string& dir);

// The file name of a data file: letter, serial characters 1-7, ".", characters 8-10; empty
// when the serial is not ten letters and digits (a serial names a file in the archive folder
// and nowhere else: no separators, dots, drive colons, blanks or other bytes).
std::string arcfilename(const std::string& serial, char letter);
// True for a data file name as arcfilename makes it: a letter, seven letters or digits, ".",
// three letters or digits. Every data-file operation checks the name it is given (from the
// index, typed, or built from a radio's serial) before it names a file with it.
bool arcnamevalid(const std::string& name);

}  // namespace zd418
