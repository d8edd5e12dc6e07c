// The radio command layer: connecting and disconnecting (with the optional fast rate),
// reading and writing radio memory by address or codeplug offset, serial number, model code
// and version, identity and ROM information, identifying a radio before a read, checking a
// cloning target, keying the transmitter for alignment and reporting bus failures.
//
// Every operation works on the bus buffer and status of the bus link. What it shows on the
// screen goes through the user port (state/userport.h).
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "service/state/userport.h"

namespace zd418 {

inline constexpr int kKeyF2 = 15;   // key codes a pop-up leaves
inline constexpr int kKeyF10 = 23;
inline constexpr std::uint16_t kStatusNoModel = 21;    // model not in the model file
inline constexpr std::uint16_t kStatusBlankModel = 22;
inline constexpr int kBlockArraySize = 301;  // the callers' block arrays
inline const std::string kBlanks10(10, ' ');

// txAtExit: the transmitter is still keyed and no key-off command went out.
inline constexpr int kTxKeyedNoKeyOff = 2;

struct RadioState {
  std::uint8_t fastbit = 1;  // option byte: bit 0 asks for the fast rate at connect
  // Link flags, kept for the function screens; the close command clears them all.
  std::uint8_t fastGranted = 0, linkOpen = 0, cmd30Flag = 0, cmd33Flag = 0, selector2Flag = 0;
  std::uint8_t txState = 0;        // 1 while the radio reports its transmitter keyed
  bool keyedByUs = false;          // we keyed the transmitter and have not keyed it off
  // What the exit path last read back: 0 de-keyed (or nothing to do), 1 still keyed after the
  // key-off command, kTxKeyedNoKeyOff still keyed and no key-off command went out, -1 the
  // state could not be read; the program says so once the terminal is restored.
  int txAtExit = 0;
  std::uint8_t code1 = 0, code1Copy = 0, code2 = 0;  // model code bytes of the last read
  std::string keptSerial = kBlanks10;  // serial number of the codeplug held
  std::uint16_t romValue0 = 18;
  std::uint8_t romValue4 = 41;
  std::uint16_t romValue5 = 0;
  std::uint8_t romFlag = 0;
};

void buserror(std::uint16_t status);
void portslow();
void portfast();
void cmdopen();
void cmdclose();
void cmdslow();
void cmdfast();
void cmd30();
void cmd33();
void cmd3e();
void cmd40();
void cmd31(int selector, std::uint8_t value);
void rdbyte(std::uint8_t& result, std::uint16_t address);
void wrbyte(std::uint8_t value, std::uint16_t address);
void wrbyte58(std::uint8_t value, std::uint16_t address);
void rdblock(std::span<std::uint8_t> dest, std::size_t count, std::uint16_t address);
void wrblock(std::span<const std::uint8_t> source, std::size_t count, std::uint16_t address);
void rdcp(std::uint16_t offset, std::size_t count);
void wrcp(std::uint16_t offset, std::size_t count);
std::uint16_t cpaddress(std::uint16_t offset);  // codeplug offset to radio address
std::string rdserial();
std::string rdmodel();
bool radioid();
bool vercheck();
std::string cpverstr();
int cpsize();
int cpsizeid();
void busopen();
void busclose();
void busclose2();
void busclose3();
bool serialsame();
bool identify(int popupArg, bool blankFlag);
bool busmsg(bool keyedFlag);
void txkey(bool wanted, int row, int channel);
int romver(std::uint16_t limit);
void rominfo();
void rominfoimg(std::span<const std::uint8_t> image);
// For the exit path (normal exit, termination signals, fatal errors): keys the transmitter off
// when this program keyed it, reading the keyed bit back, without any screen output; the
// outcome is left in txAtExit.
void txkeyOffAtExit();
// For the exit path: when a connection with the radio is still open (the program was asked
// to end in the middle of a transfer), sends the close command, without any screen output,
// so the radio leaves the fast rate before the port is given back.
void busCloseAtExit();
// The line the program prints after restoring the terminal when txAtExit is not 0.
std::string txExitWarning(int txAtExit);

RadioState& radiostate();

}  // namespace zd418
