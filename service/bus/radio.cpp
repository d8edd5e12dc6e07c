// The radio command layer: the commands, the link and its flags, and reads and writes of
// radio memory in chunks or whole blocks. Identification, transmitter keying and the ROM
// information are in radioid.cpp.
#include "service/bus/radio.h"

#include <algorithm>

#include "service/bus/bus.h"
#include "service/bus/radio_internal.h"
#include "service/modelfile/model.h"
#include "service/state/shared.h"
#include "service/state/userport.h"
#include "service/texts/message.h"

namespace zd418 {

namespace {

// The bus failure when the port could not be opened for want of permission.
constexpr const char* kPortDeniedLine1 = "Serial Port: Permission Denied.";
constexpr const char* kPortDeniedLine2 = "Join Group dialout, Then Log In.";

}  // namespace

namespace radiodetail {

RadioState& st() { return radiostate(); }
BusState& bus() { return busstate(); }

void status(std::uint16_t s) { bus().busstatus = s; }

// Sends one request from busbuf and returns the resulting status, which busxfer also leaves in
// busstatus. Callers put their own bytes in from index 1 first, because index 0 is overwritten
// here; n counts that leading 0x00 as well.
std::uint16_t send(std::uint8_t opcode, std::uint8_t length, std::uint16_t address, std::size_t n, bool announce,
                   int tries) {
  if (announce) userport().message(1, true, false);
  bus().busbuf[0] = 0x00;
  return busxfer(bus().busstatus, bus().busbuf, address, length, opcode, kRequestLead, n, tries);
}

std::uint16_t command(std::uint8_t opcode, std::uint8_t length, std::uint16_t address, std::size_t n) {
  return send(opcode, length, address, n, true);
}

// Reads count bytes (they land in busbuf from index 7). A reply with fewer data bytes than
// the request asked for is a failure, and a length field past 254 is refused unsent.
std::uint16_t readMemory(std::uint16_t address, std::size_t count, bool announce) {
  if (count + 1 > kMaxLengthField) {
    status(kBusNoAck);
    return kBusNoAck;
  }
  // The length field counts the leading byte too, so reading 8 bytes sends 9 and the check below
  // needs at least 9 in the reply's length, busbuf[3].
  if (send(0x79, static_cast<std::uint8_t>(count + 1), address, 0, announce)) return bus().busstatus;
  if (bus().busbuf[3] < count + 1) status(kBusNoAck);
  return bus().busstatus;
}

// Writes the bytes already in busbuf from index 1 (index 0 is the leading 0x00).
std::uint16_t writeMemory(std::uint8_t opcode, std::uint16_t address, std::size_t count) {
  if (count + 1 > kMaxLengthField) {
    status(kBusNoAck);
    return kBusNoAck;
  }
  return command(opcode, static_cast<std::uint8_t>(count + 1), address, count + 1);
}

void report() { buserror(bus().busstatus); }

void linkcommand(std::uint8_t opcode, std::uint8_t length, std::size_t n) {
  status(0);
  command(opcode, length, 0, n);
  report();
}

void writebyte(std::uint8_t opcode, std::uint8_t value, std::uint16_t address) {
  status(0);
  bus().busbuf[1] = value;
  writeMemory(opcode, address, 1);
  report();
}

int popup(int n, int kind, int bar) { return userport().popup(n, kind, bar); }

void setKeycode(int code) { shared().keycode = static_cast<std::uint8_t>(code); }

void setCpstate(int state) { shared().cpstate = static_cast<std::uint8_t>(state); }

}  // namespace radiodetail

using namespace radiodetail;

// Status s shows text s - 1, so a checksum failure (4) takes msgtext(3). Statuses above 9, such as
// 21 and 22 for the model checks, show nothing here.
void buserror(std::uint16_t s) {
  if (s == 0) {
    userport().message(0);
    return;
  }
  if (s > 9) return;
  if (s == kBusNoEcho && portaccessdenied()) {
    userport().messageText(kPortDeniedLine1, kPortDeniedLine2, true, false);
    return;
  }
  userport().messageText(msgtext(122), msgtext(s - 1), true, false);
}

// An error from uartset doesn't reach busstatus, which stays 0; it is kept in portError, where
// buserror looks when a later command gets no echo.
void portslow() {
  status(0);
  uartset(kSlowBaud, kBusLineControl);
  report();
}

void portfast() {
  status(0);
  if (st().fastbit & 1) uartset(kFastBaud, kBusLineControl);
  report();
}

void cmdopen() {
  st().linkOpen = 1;
  linkcommand(0x21, 0, 0);
}

void cmdclose() {
  status(0);
  RadioState& r = st();
  r.fastGranted = r.linkOpen = r.cmd30Flag = r.cmd33Flag = r.selector2Flag = 0;
  linkcommand(0x23, 0, 0);
  busdelay(500);
  portslow();
  userport().prompt(0);
}

void busCloseAtExit() {
  RadioState& r = st();
  if (!r.linkOpen || !bus().port || !bus().port->isOpen()) return;
  r.fastGranted = r.linkOpen = r.cmd30Flag = r.cmd33Flag = r.selector2Flag = 0;
  status(0);
  send(0x23, 0, 0, 0, false);
}

void cmdslow() {
  st().fastGranted = 0;
  bus().busbuf[1] = 0x07;
  linkcommand(0x2E, 2, 2);
}

void cmdfast() {
  status(0);
  if (!(st().fastbit & 1)) return;
  st().fastGranted = 1;
  bus().busbuf[1] = 0x04;
  linkcommand(0x2E, 2, 2);
  if (const std::uint16_t failed = bus().busstatus) {
    cmdclose();
    status(failed);
  }
}

void cmd30() {
  st().cmd30Flag = 1;
  st().cmd33Flag = 0;
  linkcommand(0x30, 0, 0);
  setCpstate(1);
}

void cmd33() {
  st().cmd33Flag = 1;
  linkcommand(0x33, 0, 0);
}

void cmd3e() { linkcommand(0x3E, 0, 0); }

void cmd40() {
  linkcommand(0x40, 0, 0);
  busdelay(50);
}

void cmd31(int selector, std::uint8_t value) {
  status(0);
  const ModelState& m = modelstate();
  if (selector == 0 && value == 0 && m.has(kFeatAlign6) && m.modelband == 9) {
    wrbyte58(0x00, 0x0086);
    if (!bus().busstatus) wrbyte58(0x5B, 0x0087);
    return;
  }
  if (selector == 2) st().selector2Flag = 1;
  bus().busbuf[1] = static_cast<std::uint8_t>(value + 0x40 * selector);
  linkcommand(0x31, 2, 2);
}

// On failure result keeps its old value, so callers must check busstatus.
void rdbyte(std::uint8_t& result, std::uint16_t address) {
  status(0);
  readMemory(address, 1, true);
  report();
  if (!bus().busstatus) result = bus().busbuf[7];
}

void wrbyte(std::uint8_t value, std::uint16_t address) { writebyte(0x59, value, address); }

void wrbyte58(std::uint8_t value, std::uint16_t address) { writebyte(0x58, value, address); }

// Without blockmode, 20 bytes go as chunks of 8, 8 and 4; with it, one request carries them all.
// Failures are only left in busstatus, and chunks already read stay in dest.
void rdblock(std::span<std::uint8_t> dest, std::size_t count, std::uint16_t address) {
  status(0);
  if (count > dest.size()) return status(kBusNoAck);
  std::size_t chunk = modelstate().blockmode ? count : 8, at = 0;
  while (at < count && !bus().busstatus) {
    chunk = std::min(chunk, count - at);
    if (readMemory(static_cast<std::uint16_t>(address + at), chunk, true)) break;
    std::copy_n(bus().busbuf.begin() + 7, chunk, dest.begin() + at);
    at += chunk;
  }
}

void wrblock(std::span<const std::uint8_t> source, std::size_t count, std::uint16_t address) {
  status(0);
  if (count > source.size()) {
    status(kBusNoAck);
  } else {
    std::size_t chunk = modelstate().blockmode ? count : 8, at = 0;
    while (at < count && !bus().busstatus) {
      chunk = std::min(chunk, count - at);
      // Checked before the copy, since writeMemory's own length check comes only after busbuf has
      // been filled.
      if (chunk + 1 > kBusBufSize) {
        status(kBusNoAck);
        break;
      }
      // Every chunk is loaded afresh because a reply overwrites busbuf from index 1.
      std::copy_n(source.begin() + at, chunk, bus().busbuf.begin() + 1);
      if (writeMemory(0x59, static_cast<std::uint16_t>(address + at), chunk)) break;
      at += chunk;
    }
  }
  if (bus().busstatus) popup(58, 0, 0);
}

// Offsets map to two separate ranges: 0x1FF becomes 0xB7FF, while 0x200 becomes 0x7800.
std::uint16_t cpaddress(std::uint16_t offset) {
  return static_cast<std::uint16_t>(offset < 0x200 ? offset + 0xB600 : offset + 0x7600);
}

void rdcp(std::uint16_t offset, std::size_t count) {
  status(0);
  readMemory(cpaddress(offset), count, true);
}

// The caller has already placed the bytes in busbuf from index 1; they go in a single request,
// never in chunks.
void wrcp(std::uint16_t offset, std::size_t count) {
  status(0);
  if (count + 1 > kBusBufSize) status(kBusNoAck);
  else writeMemory(0x59, cpaddress(offset), count);
  if (bus().busstatus) popup(58, 0, 0);
}

// The fast rate is requested while the port is still slow, and the port switches only once the
// radio has accepted.
void busopen() {
  portslow();
  cmdopen();
  if (!bus().busstatus) cmdfast();
  if (!bus().busstatus) portfast();
}

void busclose() {
  cmdclose();
  portslow();
}

void busclose2() { busclose(); }

// Unlike busclose, this drops the port to the slow rate first, so the close command itself is sent
// slowly.
void busclose3() {
  portslow();
  cmdclose();
}

}  // namespace zd418
