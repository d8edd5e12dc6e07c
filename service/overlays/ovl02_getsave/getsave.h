// What the GET/SAVE group's screens share: the group's bars, the pop-up that
// guards a changed codeplug, the chunks of a codeplug transfer, decoding into the working
// model, and the archive folder and index of the mode.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "service/overlays/ovl11_common/frame.h"

namespace zd418::ovl02 {

inline constexpr int kBarRadio = 2, kBarRepeater = 9, kBarSave = 7, kBarBackup = 8, kBarClone = 12;
inline constexpr std::size_t kChunkMax = 128;
inline constexpr std::size_t kHeaderEnd = 0x12;  // the header block and its checksum

// Repeater mode is on.
bool repeater();
// Bar 2 in radio mode, bar 9 (F6 RADIO MODE) in repeater mode.
int groupbar();

// Identifies the radio on the line and reads its codeplug (cpsize bytes) into image: false
// after F10 or a failure, which has been shown.
bool readradio(std::vector<std::uint8_t>& image);
// Checks the radio on the line and programs the first copies into it: true when its header
// was written, and the encoded image is then the one held.
bool programradio();

// The generic repeater (repeater.cpp). A codeplug is held: in repeater mode both radios.
bool heldpair();
// Decodes the TRANSMIT radio's image into the second copies and the RECEIVER radio's into
// the first: true with both held (repeater flag bit 2, option board image cleared); radios
// of different mode counts are refused with pop-up 81 and nothing is held.
bool decodepair(std::span<const std::uint8_t> transmit, std::span<const std::uint8_t> receive);
Next readrepeater();
// The radio the codeplug held is filed and found by in the archive: in repeater mode the
// TRANSMIT radio (the browser's GET CURRENT reads that radio), else the radio held.
struct FiledRadio {
  std::string serial, model;
};
FiledRadio filedradio();
// Programs the TRANSMIT radio, then the RECEIVER radio, each after its pop-up; true when
// both were programmed.
bool programrepeater();

// A line of its own in the message area that tells how a programming ended.
void showoutcome(const std::string& line);

// With a changed codeplug, pop-up 13: true when the user goes on (F2).
bool changedok();

// The radio's model selection as it stands: its model codes and the band flag, which
// identifying another radio changes; restore() puts them back (the model is not decoded).
struct ModelSelection {
  std::uint8_t code1, code1Copy, code2, bandflag;
  ModelSelection();
  void restore() const;
};

// One request of a codeplug transfer: at most 128 bytes, never across offset 0x200 (the
// radio address is mapped from a request's start only).
struct Chunk {
  std::uint16_t offset;
  std::uint16_t count;
};
std::vector<Chunk> chunks(std::size_t from, std::size_t to);

// The transfer screen: a title in the style of the archive transfers, the progress bar and
// "<verb> Codeplug Block  xx of  xx"; step shows block i (1-based).
void transferscreen(const std::string& title, const std::string& verb, std::size_t blocks);
void transferstep(const std::string& verb, std::size_t i, std::size_t blocks);

// Decodes image into the working model after message 4: true with the codeplug state 2 and
// the model in the header, else the result's error pop-up (the state stays 1). The image
// becomes the codeplug held either way the decoder ran.
bool decodeheld(std::span<const std::uint8_t> image);

// The archive folder of the mode (trailing blanks dropped) and its index name.
int modepath();  // the configuration's path number of the mode
std::string archivedir(int pathNumber);
const char* indexname();
// dir + "\" + name (no "\" after an empty dir or one that ends in "\").
std::string joinpath(std::string dir, const std::string& name);
// Today as MM-DD-YYYY.
std::string today();

}  // namespace zd418::ovl02
