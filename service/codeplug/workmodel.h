// The working model: the decoded codeplug in memory, which the configuration screens show
// and change, the decoder fills and the encoder turns back into an image. Nine blocks are
// allocated once at start-up (cpmain, cplists, cplimits, cppins twice each, and the repeater
// option-board image); the codec and the resident services use the first copies, the second
// ones are kept for the function screens. With them go the codeplug state and a few values
// carried between decoding and encoding, and the scan-list operations that keep the lists
// consistent when modes are added, removed or moved.
//
// Entry numbers are 1-based throughout; arrays indexed by them leave element 0 unused,
// except the signalling slots, which are numbered 0-31.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zd418 {

constexpr int kModeRecords = 103;  // mode records of cpmain
constexpr int kModeSlots = 99;     // mode slots and per-mode flags of cplists
constexpr int kScanModes = 16;     // only modes 1-16 have scan lists
constexpr int kPhoneSlots = 16;
constexpr int kSignalSlots = 32;   // numbered 0-31; the decoder fills 1-31
constexpr int kCallSlots = 126;
constexpr int kEncodeSlots = 128;
constexpr int kDecodeSlots = 32;
constexpr int kFormatSlots = 2;
constexpr int kPins = 6;
constexpr std::size_t kExtendedBytes = 256;
constexpr std::size_t kOptImageBytes = 2050;

// One mode (personality).
struct ModeRec {
  double txfreq = 0;          // kHz; 0 for none
  std::uint8_t txtype = 0;    // 1 digital, 2 inverted digital, 3 tone, 4 carrier
  std::string txcode;         // up to 4 characters
  double rxfreq = 0;          // kHz
  std::uint8_t rxtype = 0;
  std::string rxcode;
  std::uint16_t squelch = 0;  // byte 9 of the mode entry
  std::array<std::uint16_t, 3> options{};  // options 1-3 (bytes 10-12)
  std::array<std::uint16_t, kScanModes + 1> scan{};  // slot m holds m when mode m is scanned
  std::uint16_t prio1 = 0;    // the mode's own number when it scans itself first
  std::uint16_t prio2 = 0;    // priomode when the mode has a scan list and is not it
  std::uint16_t rxsig = 0;    // option 4: receive signalling system number
  std::uint16_t txsig = 0;    // option 5: transmit signalling system number
  std::uint16_t option6 = 0;  // a further signalling system number
  bool operator==(const ModeRec&) const = default;
};

struct CpMain {
  std::string serial;          // up to 12 characters (10 from the header)
  std::string modeltext;       // up to 17 characters
  std::uint16_t headerA = 0;   // header byte 0x0F
  std::uint16_t headerB = 0;   // header byte 0x10
  std::uint16_t extrwLength = 0;
  std::uint8_t modeCountCopy = 0;
  std::uint8_t modeCount = 0;
  std::uint8_t sigCount = 0;
  std::uint8_t phoneCount = 0;
  std::uint16_t callCount = 0;
  std::uint16_t pinCount = 0;
  std::uint16_t displayLength = 0;  // 0 after decoding
  std::uint16_t encodeCount = 0;
  std::uint16_t decodeCount = 0;
  std::uint16_t formatCount = 0;
  std::array<ModeRec, kModeRecords + 1> modes{};
  bool operator==(const CpMain&) const = default;
};

// One position in the mode list.
struct ModeSlot {
  std::uint16_t first = 0;
  std::string number;          // up to 16 characters; two digits after decoding
  std::uint8_t present = 0;
  std::uint16_t index = 0;     // the mode record this slot shows
  std::uint16_t third = 0;
  std::uint8_t scan = 0;       // the model has the scan feature
  bool operator==(const ModeSlot&) const = default;
};

template <std::size_t N>
using Bytes = std::array<std::uint8_t, N>;

struct CpLists {
  std::string version;         // the codeplug version byte as one character
  std::uint8_t bandClass = 0;  // of the codeplug's band code
  Bytes<82> params{};          // image bytes 0x12-0x63
  std::uint16_t headerFlag = 0;  // header byte 0x0E
  std::array<Bytes<8>, kModeSlots + 1> modeFlags{};  // [0] receive, [1] transmit present
  std::array<ModeSlot, kModeSlots + 1> slots{};
  std::uint16_t phoneWord = 0;     // the word before the phone setting
  std::uint16_t phoneSetting = 0;
  std::array<Bytes<10>, kPhoneSlots + 1> phones{};
  std::array<Bytes<24>, kSignalSlots> signalling{};
  std::array<Bytes<12>, kCallSlots + 1> calls{};
  Bytes<13> scanBlock{};
  Bytes<19> radioWide{};       // image bytes 0x64-0x76
  Bytes<kExtendedBytes> extended{};
  Bytes<33> display{};
  std::array<Bytes<6>, kEncodeSlots + 1> encodes{};
  std::array<Bytes<10>, kDecodeSlots + 1> decodes{};
  std::array<Bytes<68>, kFormatSlots + 1> formats{};
  bool operator==(const CpLists&) const = default;
};

struct FreqRange {
  double lower = 0, upper = 0;  // MHz
  bool operator==(const FreqRange&) const = default;
};

struct CpLimits {
  std::array<FreqRange, 6> ranges{};  // ranges A-F
  std::int32_t step1 = 0;             // Hz
  std::int32_t step2 = 0;
  double realConstant = 0;
  std::uint8_t flag = 0;
  std::uint16_t modeMax = 0;
  std::uint16_t modelValue = 0;
  std::string text;                   // up to 6 characters
  Bytes<4> options1{};
  Bytes<4> scanOptions{};
  Bytes<4> options2{};
  bool operator==(const CpLimits&) const = default;
};

struct CpPins {
  Bytes<6> header{};                    // accessory block bytes 0-5
  std::array<std::uint16_t, 3> words{};  // block bytes 6, 7, 8
  Bytes<kPins + 1> function{};          // pins 1-6
  Bytes<kPins + 1> attribute{};
  bool operator==(const CpPins&) const = default;
};

using OptImage = Bytes<kOptImageBytes>;  // first word: the option-board type

// What is held for the second radio of a repeater besides its four blocks: the values kept
// for the first radio in this model and in the radio command layer (swapradios exchanges
// them).
struct RadioValues {
  std::uint16_t priomode = 0;
  Bytes<15> svcarea{};
  std::uint16_t extrwlen = 0;
  std::string versionText;
  std::uint8_t helpValue = 0;
  std::uint16_t lastModeNumber = 0;
  std::uint8_t code1 = 0, code1Copy = 0, code2 = 0, bandflag = 0;
  std::string keptSerial = std::string(10, ' ');
};

// Codeplug state values.

struct CpModel {
  std::unique_ptr<CpMain> cpmain, cpmain2;
  std::unique_ptr<CpLists> cplists, cplists2;
  std::unique_ptr<CpLimits> cplimits, cplimits2;
  std::unique_ptr<CpPins> cppins, cppins2;
  std::unique_ptr<OptImage> optimage;

  std::uint16_t priomode = 0;        // radio-wide second-priority scan mode, 0 none
  Bytes<15> svcarea{};               // image bytes 0x1F0-0x1FE
  std::uint16_t extrwlen = 0;        // first extended radio-wide length decoded

  // Kept by the decoder for printouts, the help page and the encoder (the serial number and
  // the model code bytes go to the radio command layer's state).
  std::string versionText;           // the codeplug version as three digits
  std::uint8_t helpValue = 0;        // header byte 0x0A
  std::uint16_t lastModeNumber = 0;  // byte 0 of the last decoded mode entry

  RadioValues other;                 // the second radio's (repeater mode)

  bool allocated() const { return cpmain && cplists && cplimits && cppins; }
};

// Allocates the nine blocks in order from DOS memory; false at once when one is refused
// (those before it stay allocated). When all succeed every block is cleared.
bool memalloc();
// Sets the first cplimits to the selected model's defaults (the arguments are not read).
void limitsdefault(std::uint16_t a = 0, std::uint16_t b = 0, std::uint16_t c = 0);

// Scan-list operations on the first copies; k is a mode-slot number and the mode concerned
// is the record slot k shows.
void cparr1();
void cparr2(int k);
void cparr3(int k);
void cparr4(int k);
void cparr5(int k1, int k2);
void scanclear(int k);

CpModel& cpmodel();
// The held codeplug's main and list parts (the first copies), which the screens read and change.
inline CpMain& cpmain() { return *cpmodel().cpmain; }
inline CpLists& cplists() { return *cpmodel().cplists; }

}  // namespace zd418
