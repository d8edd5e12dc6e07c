// The radio's serial protocol as the transfer engine speaks it: the message bytes, the
// programming-mode command, the identifier of the identification reply and the address plan
// of the block read and write. The read and write exchange, the password exchange and the
// main window's shutdown (which ends a running transfer) take them from here.
#pragma once
#include <cstddef>
#include <cstdint>

namespace q7::wire {

inline constexpr std::uint8_t kAck = 0x06;           // both ways
inline constexpr std::uint8_t kHandshake = 0x02;     // answer to the radio's first 0x06
inline constexpr std::uint8_t kEnd = 0x45;           // "E": the transfer is over
inline constexpr std::uint8_t kReadRequest = 0x52;   // "R", address high, low, length
inline constexpr std::uint8_t kWriteRequest = 0x57;  // "W", address high, low, length, data;
                                                     // also the lead byte of a block reply
inline constexpr char kProgrammingCommand[] = "PD-PROG";
inline constexpr std::size_t kProgrammingCommandSize = 7;
inline constexpr std::size_t kIdentReplySize = 8;
inline constexpr char kIdentifierHex[] = "5457373331";  // "TW731"

inline constexpr std::uint16_t kFirstAddress = 0x0010;
inline constexpr std::uint16_t kReadEnd = 0x0410;  // the read covers 0x0010-0x040F
inline constexpr std::uint16_t kWriteEnd = 0x0350;
inline constexpr std::uint16_t kReadBlockSize = 0x40;
inline constexpr std::uint16_t kWriteBlockSize = 0x10;
inline constexpr std::size_t kBlockHeaderSize = 4;  // lead, address high, low, length

}  // namespace q7::wire
