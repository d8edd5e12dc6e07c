// Helpers shared by the two files of the radio command layer; not for other modules.
#pragma once
#include <cstddef>
#include <cstdint>

#include "service/bus/bus.h"
#include "service/bus/radio.h"

namespace zd418::radiodetail {

inline constexpr std::size_t kMaxLengthField = 254;  // longest length field sent

RadioState& st();
BusState& bus();
void status(std::uint16_t s);
// One transaction with frame byte 0 = 0x00 and busbuf[0] = 0x00; `announce` shows status
// message 1 first.
std::uint16_t send(std::uint8_t opcode, std::uint8_t length, std::uint16_t address, std::size_t n, bool announce,
                   int tries = kBusTries);
std::uint16_t command(std::uint8_t opcode, std::uint8_t length, std::uint16_t address, std::size_t n);
std::uint16_t readMemory(std::uint16_t address, std::size_t count, bool announce);
std::uint16_t writeMemory(std::uint8_t opcode, std::uint16_t address, std::size_t count);
void report();
// A command of the link (its data, if any, already in busbuf from index 1) and its report.
void linkcommand(std::uint8_t opcode, std::uint8_t length, std::size_t n);
// One byte written with a write opcode (0x59, or 0x58 for the alignment bytes), reported.
void writebyte(std::uint8_t opcode, std::uint8_t value, std::uint16_t address);
int popup(int n, int kind, int bar);
void setKeycode(int code);
void setCpstate(int state);

}  // namespace zd418::radiodetail
