// The conversation with the radio: reading its settings memory into the tool and writing
// the tool's image back. A state machine without threads or waits: a start command, the
// serial control's receive and break notifications, and the ticks of the 500 ms watchdog
// (Timer1) and the 200 ms status blink (Timer2) go in; bytes for the line and the user
// interface's changes go out through TransferHost. The host owns the port, the timers, the
// windows and the image codec, so the engine does not depend on any of them.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace q7 {

// Notification kinds of the serial control.
constexpr int kCommEventReceive = 2;
constexpr int kCommEventBreak = 1001;

constexpr int kProgressMax = 460;

class TransferHost {
 public:
  virtual ~TransferHost() = default;
  virtual bool portIsOpen() = 0;
  virtual void writeToPort(std::span<const std::uint8_t> bytes) = 0;
  virtual int language() = 0;
  virtual bool debugUnlocked() = 0;
  // The image as 1696 upper-case hexadecimal characters, built from the windows.
  virtual std::string encodeImage() = 0;
  // Spreads a read image (hexadecimal text, radio addresses from 0x0010) over the windows.
  virtual void decodeImage(const std::string& hex) = 0;
  // Toolbar, Programming menu and the toolbar's read and write buttons together.
  virtual void setTransferControlsEnabled(bool enabled) = 0;
  // Enables the model, band and password frame and gives the band list the focus.
  virtual void enableBandFrameAndFocus() = 0;
  virtual void setStatusText(const std::string& text) = 0;
  virtual void setStatusVisible(bool visible) = 0;
  virtual bool statusVisible() = 0;
  virtual void showProgress(int minimum, int maximum, int value) = 0;
  virtual void setProgressValue(int value) = 0;
  virtual void hideProgress() = 0;
  // Timer1 and Timer2; enabling a running timer must not restart it.
  virtual void setTimer1Enabled(bool enabled) = 0;
  virtual void setTimer2Enabled(bool enabled) = 0;
  // A modal message box (MsgBoxEx with an empty title); returns the button pressed.
  virtual int messageBox(const std::string& prompt, int style) = 0;
  // A password change has been confirmed by the radio: the tool now carries `password`.
  virtual void passwordChanged(const std::string& password) { (void)password; }
  // The device that permissions keep the port from (deniedDevice of link/comports.h), empty
  // when that is not why the port is not open.
  virtual std::string deniedDevice() { return {}; }
};

// The port-not-open message of `language`, followed, where permissions keep the port
// closed, by the permission text.
std::string portNotOpenText(TransferHost& host);
// That the user may not open `device`, with the remedy (on Debian: the dialout group): the
// command, alone on the text's last line.
inline constexpr char kDialoutCommand[] = "sudo usermod -aG dialout $USER";
std::string permissionText(int language, const std::string& device);

// The transfer state, named as the rest of the tool knows it.
struct TransferState {
  std::string RxHex;
  std::vector<std::uint8_t> SendBuf;
  std::string CommMode;
  std::int16_t HandshakePhase = 0;
  bool LinkIdle = false;
  std::uint16_t Addr = 0x0010;
  std::string ImageHex;
  std::string ReadHex;
  std::int16_t WatchdogTicks = 0;
  bool TransferDone = false;
  std::int16_t BlinkTicks = 0;
  bool BreakSeen = false;
  bool PasswordChangeRequested = false;
  std::string PasswordOld;          // what the user says the radio holds
  std::string PasswordNew;          // what the radio is to hold after the change
  std::int16_t PasswordStep = 0;    // progress of the exchange after the identification
  int ProgressValue = 0;  // the progress bar's value
};

class TransferEngine {
 public:
  explicit TransferEngine(TransferHost& host) : m_host(host) {}

  void Form1_mnureadFre_Click() { start("R"); }
  void Form1_mnuwriteFre_Click() { start("W"); }
  // The password window's start: the same handshake, the user interface left unlocked.
  // After the identification the radio's password block is read and compared with
  // `oldPassword`; only on a match is `newPassword` written.
  // Returns false when ignored: a transfer runs or the port is not open.
  bool startPasswordTransfer(const std::string& oldPassword = {},
                             const std::string& newPassword = {});
  void Form1_Send();
  void Form1_MSComm1_OnComm(int commEvent, std::span<const std::uint8_t> input = {});
  void Form1_Timer1_Timer();
  void Form1_Timer2_Timer();

  // From a start until the watchdog fires or the success blink has ended; a start
  // meanwhile is ignored.
  bool transferRunning() const;
  const TransferState& state() const { return m_s; }
  TransferState& state() { return m_s; }

 private:
  void start(const char* mode);
  void sendByte(std::uint8_t b);
  void sendProgrammingCommand();
  void collect(std::span<const std::uint8_t> input);
  void interpret();
  void handshake();
  void readExchange();
  void writeExchange();
  void finishRead();
  void finish(const char* chinese, const char* english);
  void advanceProgress(int step);
  void sendBlockRequest();
  void sendBlockWrite();
  // The password exchange after the identification (passwordchange.cpp).
  void passwordExchange();
  void passwordRejected();

  TransferHost& m_host;
  TransferState m_s;
  bool m_active = false;  // a transfer runs (see transferRunning)
};

// Texts of the transfer, Chinese and English.
struct TransferTexts {
  static const char* const kPortNotOpenZh;
  static const char* const kPortNotOpenEn;
  static const char* const kCommunicatingZh;
  static const char* const kCommunicatingEn;
  static const char* const kReadSuccessZh;
  static const char* const kReadSuccessEn;
  static const char* const kWriteSuccessZh;
  static const char* const kWriteSuccessEn;
  static const char* const kCommErrorZh;
  static const char* const kCommErrorEn;
  static const char* const kPasswordChangedZh;
  static const char* const kPasswordChangedEn;
  static const char* const kPasswordWrongZh;
  static const char* const kPasswordWrongEn;
};

}  // namespace q7
