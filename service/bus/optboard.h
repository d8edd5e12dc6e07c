// The repeater option-board link, over the port the bus link has open and as it was last
// programmed: readable command lines with every character echoed, replies framed by an
// acknowledgement, "<", a length, a command code, hexadecimal data and a character-sum check,
// and raw 512-byte block transfers. Every operation returns a result code and leaves it in
// the option-board state; nothing is shown on the screen.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace zd418 {

enum OptResult : std::uint16_t {
  kOptOk = 0,
  kOptLineError = 1,  // parity, framing or break on a received character
  kOptTimeout = 2,    // and any failure of the block upload
  kOptCheck = 4,      // wrong check value, and any failure of the block download
  kOptEcho = 6,
  kOptOverrun = 7,
  kOptForm = 8,       // a reply without its expected form
};

inline constexpr std::size_t kOptBlockSize = 512;


std::uint16_t optident(std::string& text);
// out: a length byte, then the data bytes.
std::uint16_t optread0b(std::span<std::uint8_t> out);
std::uint16_t optread102(std::span<std::uint8_t> out);                      // 102 bytes
std::uint16_t optuser(std::uint8_t record, std::span<std::uint8_t> out);    // 26 bytes
std::uint16_t optwrite100(std::span<const std::uint8_t> data);              // 100 bytes
std::uint16_t optwrite23(std::uint8_t record, std::span<const std::uint8_t> rec);  // indexes 1-23
std::uint16_t opt0703();
std::uint16_t opt0700();
std::uint16_t opt0701();
std::uint16_t optsrec();
std::uint16_t optbye();
std::uint16_t optblk1(std::span<std::uint8_t> block);        // download, 512 bytes
std::uint16_t optblk2(std::span<const std::uint8_t> block);  // upload, 512 bytes

}  // namespace zd418
