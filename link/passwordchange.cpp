// The password block and the password-change exchange that follows the identification:
// read the 16-byte block at 0x01C0, acknowledge it, and either write the new block and end
// with the success text, or end at once with the wrong-password message.
#include "link/passwordchange.h"

#include "link/fieldtext.h"
#include "link/hexhelpers.h"
#include "link/language.h"
#include "link/wire.h"
#include "link/transfer.h"
#include "link/msgbox.h"

namespace q7 {

const char* const TransferTexts::kPasswordChangedZh = "通讯密码修改成功！";
const char* const TransferTexts::kPasswordChangedEn =
    "Communications password is changed successfully!";
const char* const TransferTexts::kPasswordWrongZh = "密码不正确";
const char* const TransferTexts::kPasswordWrongEn = "Password is not correct";

namespace {

using namespace wire;

constexpr std::uint8_t kUnset = 0xFF;
constexpr std::size_t kBlockReplyChars = 2 * (kBlockHeaderSize + kPasswordBlockSize);

// Steps of the exchange after the identification.
enum PasswordStep : std::int16_t { kWaitReady = 0, kWaitBlock, kWaitWriteReady, kWaitWritten };

std::uint8_t addrHigh() { return static_cast<std::uint8_t>(kPasswordAddress >> 8); }
std::uint8_t addrLow() { return static_cast<std::uint8_t>(kPasswordAddress & 0xFF); }

// The 16 data bytes of a block reply "W 01 C0 10 data..." held as hexadecimal text; false
// when the reply is not that block.
bool blockOfReply(const std::string& rx, PasswordBlock& block) {
  if (rx.size() != kBlockReplyChars || rx.compare(0, 8, "5701C010") != 0) return false;
  for (std::size_t k = 0; k < kPasswordBlockSize; ++k) {
    int hi = hexDigitValue(rx[8 + 2 * k]);
    int lo = hexDigitValue(rx[9 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    block[k] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return true;
}

}  // namespace

PasswordBlock passwordBlock(std::string_view password) {
  PasswordBlock block;
  block.fill(kUnset);
  std::string bytes = latin1OfText(password);
  for (std::size_t k = 0; k < bytes.size() && k < kPasswordBlockSize; ++k) {
    block[k] = static_cast<std::uint8_t>(bytes[k]);
  }
  return block;
}

bool passwordMatches(std::span<const std::uint8_t> radioBlock, std::string_view oldPassword) {
  std::string radio;
  for (std::uint8_t b : radioBlock) {
    if (b != kUnset) radio += static_cast<char>(b);
  }
  return radio.empty() || radio == latin1OfText(oldPassword);
}

void TransferEngine::passwordExchange() {
  switch (m_s.PasswordStep) {
    case kWaitReady:
      if (m_s.RxHex != "06") return;
      m_s.SendBuf = {kReadRequest, addrHigh(), addrLow(),
                     static_cast<std::uint8_t>(kPasswordBlockSize)};
      m_s.PasswordStep = kWaitBlock;
      Form1_Send();
      return;
    case kWaitBlock: {
      PasswordBlock radio{};
      if (!blockOfReply(m_s.RxHex, radio)) return;
      if (!passwordMatches(radio, m_s.PasswordOld)) {
        passwordRejected();
        return;
      }
      m_s.PasswordStep = kWaitWriteReady;
      sendByte(kAck);
      return;
    }
    case kWaitWriteReady: {
      if (m_s.RxHex != "06") return;
      PasswordBlock block = passwordBlock(m_s.PasswordNew);
      m_s.SendBuf = {kWriteRequest, addrHigh(), addrLow(),
                     static_cast<std::uint8_t>(kPasswordBlockSize)};
      m_s.SendBuf.insert(m_s.SendBuf.end(), block.begin(), block.end());
      m_s.PasswordStep = kWaitWritten;
      Form1_Send();
      return;
    }
    case kWaitWritten:
      if (m_s.RxHex != "06") return;
      m_host.passwordChanged(m_s.PasswordNew);
      finish(TransferTexts::kPasswordChangedZh, TransferTexts::kPasswordChangedEn);
      return;
    default: return;
  }
}

// The radio holds another password: nothing is written; the transfer ends as a failed one
// does, marked idle before its message is shown.
void TransferEngine::passwordRejected() {
  m_s.LinkIdle = true;
  m_host.setTimer1Enabled(false);
  m_host.setTimer2Enabled(false);
  m_host.setStatusVisible(false);
  m_host.hideProgress();
  m_host.setTransferControlsEnabled(true);
  sendByte(kEnd);
  m_active = false;
  m_host.messageBox(
      textFor(m_host.language(), TransferTexts::kPasswordWrongZh, TransferTexts::kPasswordWrongEn),
      kStyleOk);
}

}  // namespace q7
