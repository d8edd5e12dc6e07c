// Read and write transfers with the radio: handshake, block exchange, watchdog and blink.
#include "link/transfer.h"

#include <algorithm>

#include "link/hexhelpers.h"
#include "link/language.h"
#include "link/wire.h"
#include "link/msgbox.h"

namespace q7 {

const char* const TransferTexts::kPortNotOpenZh =
    "通信端口未打开，请先选择菜单“通信端口”打开其串口！";
const char* const TransferTexts::kPortNotOpenEn =
    "Communication port not open, please first selection menu 'communication port' to open "
    "its serial ports!";
const char* const TransferTexts::kCommunicatingZh = "正在通信,请稍后……";
const char* const TransferTexts::kCommunicatingEn = "Is communication, please later……";
const char* const TransferTexts::kReadSuccessZh = "读频成功！";
const char* const TransferTexts::kReadSuccessEn = "Read frequency success!";
const char* const TransferTexts::kWriteSuccessZh = "写频成功！";
const char* const TransferTexts::kWriteSuccessEn = "Write frequency success!";
const char* const TransferTexts::kCommErrorZh =
    "通信出错，请检查对讲机型号、故障、连线及计算机串口的选择！";
const char* const TransferTexts::kCommErrorEn =
    "Communication error, please check the intercom model, fault, attachment and computer "
    "serial choice!";

// The command stands on a line of its own, so that no wrapping of the message splits it.
std::string permissionText(int language, const std::string& device) {
  // Every language other than Chinese gets the English text.
  if (language == kLanguageChinese) {
    return "没有打开 " + device + " 的权限：请用下面的命令把当前用户加入 dialout 组，" +
           "然后注销并重新登录：\n" + kDialoutCommand;
  }
  return "No permission to open " + device + ": add yourself to the dialout group with the " +
         "command below, then log out and in again:\n" + kDialoutCommand;
}

std::string portNotOpenText(TransferHost& host) {
  int language = host.language();
  std::string text = textFor(language, TransferTexts::kPortNotOpenZh, TransferTexts::kPortNotOpenEn);
  std::string device = host.deniedDevice();
  // An empty device means that permissions are not the reason, and the first text then stands
  // alone.
  if (!device.empty()) text += "\n\n" + permissionText(language, device);
  return text;
}

namespace {

using namespace wire;

constexpr std::uint16_t kFirstAddr = kFirstAddress;
constexpr std::uint16_t kReadBlock = kReadBlockSize;
constexpr std::uint16_t kWriteBlock = kWriteBlockSize;
constexpr std::size_t kReadBlockChars = 2 * kReadBlock;
// Two digits a byte: 8 for the header and 128 for the 64 data bytes.
constexpr std::size_t kBlockReplyChars = 2 * kBlockHeaderSize + kReadBlockChars;  // 136
constexpr std::size_t kIdentChars = 2 * kIdentReplySize;
constexpr const char* kIdentHex = kIdentifierHex;
constexpr int kWatchdogLimit = 5;
constexpr int kBlinkLimit = 10;
// Bytes that arrive while no transfer runs are kept only until the next send; a radio
// chattering on an idle line must not grow the text without end.
constexpr std::size_t kIdleRxHexLimit = 4096;

// The identifier must stand on a byte boundary: at an odd position it would be made of
// halves of two bytes.
bool holdsIdentifier(const std::string& rx) {
  // The search resumes one digit further on, not behind the match, so that an even position
  // overlapping an odd one is still found.
  for (std::size_t at = rx.find(kIdentHex); at != std::string::npos;
       at = rx.find(kIdentHex, at + 1)) {
    if (at % 2 == 0) return true;
  }
  return false;
}

}  // namespace

bool TransferEngine::transferRunning() const { return m_active; }

// Sends the first command and returns; received bytes and timer ticks carry the transfer on from
// there. It ends when the watchdog fires or the success blink runs out, and both clear m_active.
// With the port not open, only the message appears and the transfer state stays as it was.
void TransferEngine::start(const char* mode) {
  if (transferRunning()) return;
  int language = m_host.language();
  if (!m_host.portIsOpen()) {
    m_host.messageBox(portNotOpenText(m_host), kStyleInformation);
    return;
  }
  m_s.PasswordChangeRequested = false;
  m_s.LinkIdle = false;
  m_s.TransferDone = false;
  m_s.BlinkTicks = 0;
  // Set before the calls that follow, so that a start arriving through one of them is ignored.
  m_active = true;
  m_host.setTransferControlsEnabled(false);
  m_s.RxHex.clear();
  m_s.CommMode = mode;
  m_s.HandshakePhase = 1;
  m_host.enableBandFrameAndFocus();
  sendProgrammingCommand();
  m_host.setStatusText(
      textFor(language, TransferTexts::kCommunicatingZh, TransferTexts::kCommunicatingEn));
  m_host.setTimer1Enabled(true);
  m_host.setTimer2Enabled(true);
}

// CommMode keeps the value of the last transfer, which does no harm because interpret() tests
// PasswordChangeRequested first. start() clears that flag again.
bool TransferEngine::startPasswordTransfer(const std::string& oldPassword,
                                           const std::string& newPassword) {
  if (transferRunning() || !m_host.portIsOpen()) return false;
  m_s.PasswordChangeRequested = true;
  m_s.PasswordOld = oldPassword;
  m_s.PasswordNew = newPassword;
  m_s.PasswordStep = 0;
  m_s.HandshakePhase = 1;
  m_s.LinkIdle = false;
  m_s.TransferDone = false;
  m_s.BlinkTicks = 0;
  m_active = true;
  sendProgrammingCommand();
  int language = m_host.language();
  if (hasWindowTexts(language)) {
    m_host.setStatusText(
        textFor(language, TransferTexts::kCommunicatingZh, TransferTexts::kCommunicatingEn));
  }
  m_host.setTimer1Enabled(true);
  m_host.setTimer2Enabled(true);
  return true;
}

// After a send RxHex collects only what arrives in answer to it, so the exchange methods can
// compare the whole text. It is cleared before the write, or an answer delivered during the write
// would be lost. Received bytes do not reset the watchdog; only a send does.
void TransferEngine::Form1_Send() {
  m_s.WatchdogTicks = 0;
  m_s.RxHex.clear();
  m_host.writeToPort(m_s.SendBuf);
}

void TransferEngine::sendByte(std::uint8_t b) {
  m_s.SendBuf.assign(1, b);
  Form1_Send();
}

void TransferEngine::sendProgrammingCommand() {
  m_s.SendBuf.assign(kProgrammingCommand, kProgrammingCommand + kProgrammingCommandSize);
  Form1_Send();
}

void TransferEngine::Form1_MSComm1_OnComm(int commEvent, std::span<const std::uint8_t> input) {
  if (commEvent == kCommEventBreak) {
    // Only noted here; the next receive acts on it in collect().
    m_s.BreakSeen = true;
    return;
  }
  if (commEvent != kCommEventReceive) return;
  collect(input);
  // After the end of a transfer the radio may still answer the closing byte, and that must not
  // drive the exchange again.
  if (m_s.LinkIdle || !m_active) {
    if (m_s.RxHex.size() > kIdleRxHexLimit) {
      // The oldest digits go: of 4100, the first 4. Both sizes are even, so whole bytes remain.
      m_s.RxHex.erase(0, m_s.RxHex.size() - kIdleRxHexLimit);
    }
    return;
  }
  interpret();
}

void TransferEngine::collect(std::span<const std::uint8_t> input) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (std::uint8_t b : input) {
    m_s.RxHex += kDigits[b >> 4];
    m_s.RxHex += kDigits[b & 0x0F];
  }
  // A break costs the first byte of everything held, not of this input alone, and counts once
  // however many breaks came before.
  if (m_s.BreakSeen) {
    m_s.RxHex.erase(0, std::min<std::size_t>(2, m_s.RxHex.size()));
    m_s.BreakSeen = false;
  }
}

void TransferEngine::interpret() {
  if (m_s.HandshakePhase == 1) {
    handshake();
  } else if (m_s.PasswordChangeRequested) {
    passwordExchange();
  } else if (m_s.CommMode == "R") {
    readExchange();
  } else if (m_s.CommMode == "W") {
    writeExchange();
  }
}

// An answer may arrive in pieces: until the text matches in full nothing is sent, and the next
// receive tries again. The first acknowledgement brings the handshake byte, the identification
// ends the phase.
void TransferEngine::handshake() {
  if (m_s.RxHex == "06") {
    sendByte(kHandshake);
  } else if (m_s.RxHex.size() == kIdentChars && holdsIdentifier(m_s.RxHex)) {
    m_s.HandshakePhase = 0;
    m_s.Addr = kFirstAddr;
    // Encoded once, for reads as well, so a write sends the windows as they stood at this moment.
    m_s.ImageHex = m_host.encodeImage();
    m_s.ReadHex.clear();
    m_s.ProgressValue = 0;
    m_host.showProgress(0, kProgressMax, 0);
    // Sent last, because the radio's answer to it already belongs to the exchange, which needs the
    // address and texts set above.
    sendByte(kAck);
  }
}

void TransferEngine::advanceProgress(int step) {
  if (m_s.ProgressValue >= kProgressMax) return;
  // Clamped at the maximum: a read in steps of 25 goes from 450 to 460.
  m_s.ProgressValue = std::min(m_s.ProgressValue + step, kProgressMax);
  m_host.setProgressValue(m_s.ProgressValue);
}

void TransferEngine::readExchange() {
  // Blocks requested so far, and whether the reply to the last request has been taken: a
  // radio that skips a block or repeats one must not shift the image.
  std::size_t requested = (m_s.Addr - kFirstAddr) / kReadBlock;
  std::size_t received = m_s.ReadHex.size() / kReadBlockChars;
  if (m_s.RxHex == "06") {
    // With a block still outstanding, an acknowledgement neither moves the progress nor requests
    // the next block.
    if (received != requested) return;
    advanceProgress(25);
    // Tested for equality, so the read blocks must land exactly on kReadEnd.
    if (m_s.Addr == kReadEnd) finishRead();
    else sendBlockRequest();
    return;
  }
  if (m_s.RxHex.size() != kBlockReplyChars || requested == 0 || received + 1 != requested) {
    return;
  }
  // Addr has already moved past the requested block. After the first request, for 0x0010, it is
  // 0x0050, and the reply must begin with 570010. Any other reply is neither stored nor
  // acknowledged, and the watchdog goes on counting.
  const std::string addr = HexWord(static_cast<std::int16_t>(m_s.Addr - kReadBlock));
  if (m_s.RxHex.compare(0, 2, "57") == 0 && m_s.RxHex.compare(2, 4, addr) == 0) {
    m_s.ReadHex += m_s.RxHex.substr(8);
    sendByte(kAck);
  }
}

void TransferEngine::sendBlockRequest() {
  m_s.SendBuf = {kReadRequest, static_cast<std::uint8_t>(m_s.Addr >> 8),
                 static_cast<std::uint8_t>(m_s.Addr & 0xFF), static_cast<std::uint8_t>(kReadBlock)};
  Form1_Send();
  m_s.Addr += kReadBlock;
}

void TransferEngine::writeExchange() {
  if (m_s.RxHex != "06") return;
  advanceProgress(10);
  if (m_s.Addr >= kWriteEnd) {
    finish(TransferTexts::kWriteSuccessZh, TransferTexts::kWriteSuccessEn);
    return;
  }
  // The order of these tests matters, as one jump can lead into the next: 0x01C0 becomes 0x01D0
  // and then 0x0300 in the same pass. Addresses jumped over are not written to the radio.
  if (m_s.Addr == 0x0180 && !m_host.debugUnlocked()) m_s.Addr = 0x01B0;
  if (m_s.Addr == 0x0190) m_s.Addr = 0x01B0;
  if (m_s.Addr == 0x01C0) m_s.Addr = 0x01D0;
  if (m_s.Addr == 0x01D0) m_s.Addr = 0x0300;
  sendBlockWrite();
}

void TransferEngine::sendBlockWrite() {
  m_s.SendBuf = {kWriteRequest, static_cast<std::uint8_t>(m_s.Addr >> 8),
                 static_cast<std::uint8_t>(m_s.Addr & 0xFF),
                 static_cast<std::uint8_t>(kWriteBlock)};
  // The image begins at kFirstAddr, so radio address 0x0300 is its byte 0x02F0.
  std::size_t offset = m_s.Addr - kFirstAddr;
  for (std::size_t k = 0; k < kWriteBlock; ++k) {
    m_s.SendBuf.push_back(hexByteAt(m_s.ImageHex, offset + k));
  }
  Form1_Send();
  m_s.Addr += kWriteBlock;
}

void TransferEngine::finishRead() {
  // Watchdog off and link idle first: the decoder may open a message box, and while it is
  // open the event loop goes on ticking and receiving.
  m_host.setTimer1Enabled(false);
  m_s.LinkIdle = true;
  m_host.decodeImage(m_s.ReadHex);
  finish(TransferTexts::kReadSuccessZh, TransferTexts::kReadSuccessEn);
}

// Ends a successful transfer for the line, but m_active stays set until the blink is over.
// TransferDone makes Timer2 start counting, and the closing byte goes out with the link already
// idle.
void TransferEngine::finish(const char* chinese, const char* english) {
  int language = m_host.language();
  if (hasWindowTexts(language)) m_host.setStatusText(textFor(language, chinese, english));
  m_s.TransferDone = true;
  m_host.hideProgress();
  m_host.setTimer1Enabled(false);
  m_s.LinkIdle = true;
  sendByte(kEnd);
}

void TransferEngine::Form1_Timer1_Timer() {
  ++m_s.WatchdogTicks;
  // Fires on the sixth tick since the last send, about 3 seconds at 500 ms a tick.
  if (m_s.WatchdogTicks <= kWatchdogLimit) return;
  m_s.WatchdogTicks = 0;
  m_s.LinkIdle = true;
  m_s.RxHex.clear();
  // Both timers stop before the modal box opens, since its event loop would go on delivering their
  // ticks. m_active is cleared only after the box, so no new start gets in while it is open.
  m_host.setTimer1Enabled(false);
  m_host.setStatusVisible(false);
  m_host.setTimer2Enabled(false);
  m_host.messageBox(
      textFor(m_host.language(), TransferTexts::kCommErrorZh, TransferTexts::kCommErrorEn),
      kStyleCritical);
  m_host.setTransferControlsEnabled(true);
  m_host.hideProgress();
  sendByte(kEnd);
  m_active = false;
}

void TransferEngine::Form1_Timer2_Timer() {
  m_host.setStatusVisible(!m_host.statusVisible());
  // Until the transfer is done the status just blinks; then ten more ticks, about 2 seconds, end
  // it. The text is hidden whatever the last toggle left, and a new start is accepted again.
  if (!m_s.TransferDone) return;
  if (++m_s.BlinkTicks < kBlinkLimit) return;
  m_s.BlinkTicks = 0;
  m_s.TransferDone = false;
  m_host.setStatusVisible(false);
  m_host.setTimer2Enabled(false);
  m_host.setTransferControlsEnabled(true);
  m_active = false;
}

}  // namespace q7
