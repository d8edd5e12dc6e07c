// The radio's identity: serial number, model code and version, the identity bytes and ROM
// information, identification before a codeplug read with its pop-ups, the cloning-target
// check, and keying the transmitter for the alignment screens.
#include <cstdio>

#include "service/bus/radio.h"
#include "service/bus/radio_internal.h"
#include "service/modelfile/model.h"
#include "service/state/shared.h"
#include "service/state/userport.h"
#include "service/texts/message.h"

namespace zd418 {

using namespace radiodetail;

namespace {

constexpr std::uint16_t kSerialAt = 0xB600, kModelAt = 0xB60B, kVersionAt = 0xB60D, kVariantAt = 0xB60E;
constexpr std::uint16_t kRomPointerAt = 0xFF9E, kIdentityAt = 0xFFB6, kRadioStatusAt = 0x0014;

std::uint8_t replyByte(std::size_t i) { return bus().busbuf[7 + i]; }

// The ROM information pointer, or 0 when it cannot be read or names nothing.
std::uint16_t romPointer() {
  if (readMemory(kRomPointerAt, 2, true)) return 0;
  std::uint16_t p = static_cast<std::uint16_t>(replyByte(0) << 8 | replyByte(1));
  return p == 0xFFFF ? 0 : p;
}

constexpr int kTxRounds = 3;  // toggles sent at most to reach a wanted transmitter state

// Sends the transmitter command, which turns the transmitter over, in a single try.
void toggleTransmitter(bool announce) {
  bus().busbuf[1] = 0x01;
  send(0x4C, 2, 0, 2, announce, 1);
}

// The keyed bit of the radio's status byte: 1 keyed, 0 not, -1 when it could not be read. A
// reply that came but was refused (one that carries fewer bytes than asked for) is asked for
// again at once, up to kBusTries reads; a line that gave no reply has had the bus's own tries.
int readKeyedBit(bool announce) {
  for (int read = 0; read < kBusTries; ++read) {
    status(0);
    if (send(0x79, 2, kRadioStatusAt, 0, announce)) return -1;
    if (bus().busbuf[3] >= 2) return (replyByte(0) & 0x80) ? 1 : 0;
  }
  status(kBusNoAck);
  return -1;
}

// Brings the transmitter to the wanted state. The toggle is never repeated blindly: each one
// follows a read of the keyed bit that found it wrong, and the bit is read again after it,
// for at most kTxRounds toggles. Returns the bit last read (-1: the last read failed);
// busstatus is 0 when it is the wanted one. toggled is set once a toggle went out.
int settleTransmitter(bool wanted, bool announce, bool& toggled) {
  int bit = -1;
  for (int round = 0; round <= kTxRounds; ++round) {
    status(0);
    bit = readKeyedBit(announce);
    if (bit == (wanted ? 1 : 0)) return bit;
    if (bit < 0 || round == kTxRounds) continue;
    status(0);
    toggleTransmitter(announce);
    toggled = true;
  }
  if (bit >= 0) status(kBusNoAck);  // the radio does not follow the command
  return bit;
}

}  // namespace

std::string rdserial() {
  status(0);
  if (readMemory(kSerialAt, 10, true)) return kBlanks10;
  return std::string(bus().busbuf.begin() + 7, bus().busbuf.begin() + 17);
}

std::string rdmodel() {
  status(0);
  RadioState& r = st();
  r.code1 = r.code1Copy = r.code2 = 0;
  modelstate().radioCode2 = 0;
  if (readMemory(kModelAt, 1, true)) return kBlanks10;
  r.code1 = r.code1Copy = replyByte(0);
  if (readMemory(kModelAt + 1, 1, true)) return kBlanks10;
  r.code2 = replyByte(0);
  modelstate().radioCode2 = r.code2;  // the model file's family listing marks the radio's family
  std::string text;
  if (r.code1 == 0xFF || r.code2 == 0xFF) text = kBlanks10;
  else text = modeldec(r.code1, r.code2) == 1 ? modelstate().modeltext : "INVALID";
  if (!readMemory(kVariantAt, 1, true) && replyByte(0) != 0) modelstate().bandflag = 1;
  return text;
}

bool radioid() {
  status(0);
  if (readMemory(kIdentityAt, 9, true)) return false;
  return replyByte(3) == '3' && replyByte(4) == '0' && replyByte(6) == '0' && replyByte(7) == '0';
}

bool vercheck() {
  std::uint8_t v = 0;
  rdbyte(v, kVersionAt);
  return bus().busstatus || (v != 2 && v != 3);
}

std::string cpverstr() {
  std::uint8_t v = 0;
  rdbyte(v, kVersionAt);
  char text[8];
  std::snprintf(text, sizeof text, "%03u", static_cast<unsigned>(v));
  return text;
}

int cpsize() { return static_cast<int>(cpsize(modelstate())); }

int cpsizeid() {
  cmdopen();
  if (bus().busstatus) return 0;
  std::string model = rdmodel();
  if (bus().busstatus) return 0;
  if (model == "INVALID" || model == kBlanks10) {
    cmdclose();
    status(model == "INVALID" ? kStatusNoModel : kStatusBlankModel);
    return 0;
  }
  return cpsize();
}

bool serialsame() {
  std::string serial = rdserial();
  if (bus().busstatus) return false;
  if (serial == kBlanks10 || serial != st().keptSerial) return true;
  return vercheck();
}

bool identify(int popupArg, bool blankFlag) {
  bool result = false;
  setCpstate(1);
  std::string model, serial;
  for (;;) {
    cmdopen();
    if (!bus().busstatus) model = rdmodel();
    if (!bus().busstatus) serial = rdserial();
    if (!bus().busstatus) break;
    if (popup(7, 1, popupArg) == kKeyF10) return false;
  }
  busclose();
  if (model == kBlanks10 && serial == kBlanks10) {
    if (blankFlag) popup(48, 0, popupArg);
    else result = true;
  } else if (model == kBlanks10) {
    popup(49, 0, popupArg);
  } else if (model == "INVALID") {
    popup(50, 0, popupArg);
  } else if (vercheck()) {
    if (!bus().busstatus) popup(51, 0, popupArg);
  } else if (!bus().busstatus) {
    userport().modelHeader(model);
    return false;
  }
  setKeycode(kKeyF10);
  return result;
}

bool busmsg(bool keyedFlag) {
  if (!keyedFlag) return true;
  userport().beep();
  userport().messageText(msgtext(63), "", false, true);
  return false;
}

// The alignment screen's transmitter line and the keyed time-out follow the bit read back.
void showTransmitter(int bit, int row, int channel) {
  if (bit == 1) {
    bool identity = radioid();
    std::string freq = userport().testFrequency(channel, identity);
    userport().writeAt(row, 20, TxText::KeyedBlink, "TRANSMITTER ON  ");
    userport().writeAt(row, 36, TxText::Third, "Test Frequency " + freq);
    shared().keyedTimeout = 18000;
    shared().keyed = 1;
  } else if (bit == 0) {
    userport().writeAt(row, 20, TxText::Normal, std::string(13, ' ') + "TRANSMITTER OFF" + std::string(15, ' '));
    shared().keyed = 0;
  }
}

void txkey(bool wanted, int row, int channel) {
  RadioState& r = st();
  bool toggled = false;
  int bit = settleTransmitter(wanted, true, toggled);
  std::uint16_t outcome = bus().busstatus;
  report();
  if (bit >= 0) r.txState = static_cast<std::uint8_t>(bit);
  // Whether this program has the transmitter on its hands: unknown counts as keyed.
  if (bit == 0) r.keyedByUs = false;
  else if (toggled) r.keyedByUs = true;
  showTransmitter(bit, row, channel);
  if (bit < 0 && !wanted) shared().keyed = 0;
  status(outcome);
}

void txkeyOffAtExit() {
  RadioState& r = st();
  shared().keyed = 0;
  r.txAtExit = 0;
  if (!r.keyedByUs) return;
  if (!bus().port || !bus().port->isOpen()) {
    r.txAtExit = -1;
    return;
  }
  bool toggled = false;
  const int bit = settleTransmitter(false, false, toggled);
  r.txAtExit = bit > 0 && !toggled ? kTxKeyedNoKeyOff : bit;
  r.keyedByUs = r.txAtExit != 0;
}

std::string txExitWarning(int txAtExit) {
  if (txAtExit < 0)
    return "the transmitter's state is unknown: the radio did not answer; make sure it is not transmitting";
  if (txAtExit == kTxKeyedNoKeyOff)
    return "the radio's transmitter is still keyed: no key-off command could be sent; switch the radio off";
  if (txAtExit > 0) return "the radio's transmitter is still keyed: it did not follow the key-off command";
  return {};
}

int romver(std::uint16_t limit) {
  status(0);
  std::uint16_t p = romPointer();
  if (!p) return 1;
  if (readMemory(p, 1, true)) return 1;
  if (replyByte(0) >= limit) return 1;
  st().romValue0 = replyByte(0);
  return 0;
}

void rominfo() {
  status(0);
  RadioState& r = st();
  r.romFlag = 0;
  r.romValue0 = 18;
  r.romValue4 = 41;
  r.romValue5 = 0;
  std::uint16_t p = romPointer();
  if (!p) return;
  if (readMemory(p, 1, true)) return;
  r.romValue0 = replyByte(0);
  if (readMemory(static_cast<std::uint16_t>(p + 4), 1, true)) return;
  r.romValue4 = replyByte(0);
  if (readMemory(static_cast<std::uint16_t>(p + 5), 1, true)) return;
  r.romValue5 = replyByte(0);
}

void rominfoimg(std::span<const std::uint8_t> image) {
  RadioState& r = st();
  r.romFlag = 0;
  r.romValue0 = 18;
  r.romValue5 = 0;
  r.romValue4 = image.size() > 13 && image[13] == 3 ? 40 : 41;
}

}  // namespace zd418
