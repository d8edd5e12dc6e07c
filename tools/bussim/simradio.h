// The bus radio of the simulator: a 64 KiB memory map, the request parser (lead character,
// nibble-coded frame, checksum), the commands and their state (link open, rate, transmitter)
// and the reply coder, with personalities and fault switches. It knows nothing of the
// pseudo-terminal: characters go in, timed characters come out.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zd418::bussim {

enum class Fault { NoEcho, WrongEcho, DropReply, Nak, BadChecksum, Gaps, Noise, Busy, Oversize, ShortReply };

// One character to send, with a pause before it (microseconds, on top of pacing).
struct Out {
  std::uint8_t value;
  std::int64_t pauseMicros = 0;
};

class SimRadio {
 public:
  SimRadio();

  // Personalities: normal, large, blank, unknown, wrongversion, keyed. False when unknown.
  bool applyPersonality(const std::string& name);
  // Faults with a count of requests they affect (negative: every request).
  void setFault(Fault f, int count) { m_faults[f] = count; }
  // Faults spoil nothing before request n + 1 (a cable pulled in the middle of a transfer).
  void setFaultAfter(int n) { m_faultAfter = n; }

  using Memory = std::array<std::uint8_t, 65536>;
  Memory memory{};
  void load(std::uint16_t address, const std::vector<std::uint8_t>& bytes);
  // A codeplug image: offsets below 0x200 at 0xB600, the rest from 0x7800.
  void loadCodeplug(const std::vector<std::uint8_t>& image);
  void setSerial(const std::string& serial);

  // The radio that takes this one's place on a swap (a technician plugging in another radio
  // while the program keeps its port): a copy of this one's memory at the first swap, with
  // the codeplug, serial number, model code bytes and version byte set here in place of its
  // own. A swap exchanges the two radios, so the next one brings the first radio back; the
  // radio plugged in starts with its link closed.
  struct Next {
    std::vector<std::uint8_t> codeplug;  // empty: keep
    std::string serial;  // empty: keep
    int code1 = -1, code2 = -1, version = -1;  // negative: keep
  };
  Next next;
  void swap();

  // Feeds one character from the PC; returns what goes back (echo, then any reply).
  std::vector<Out> receive(std::uint8_t c);

  int rate() const { return m_rate; }
  bool linkOpen() const { return m_open; }
  std::vector<std::string> transcript;  // one line per request, filled as they come

 private:
  void beginRequest();
  std::vector<Out> handleFrame(const std::vector<std::uint8_t>& frame);
  std::vector<std::uint8_t> execute(std::uint8_t opcode, std::uint8_t length, std::uint16_t address,
                                    const std::vector<std::uint8_t>& data, std::uint8_t& replyOp);
  std::vector<Out> codeReply(std::uint8_t opcode, std::uint16_t address, std::vector<std::uint8_t> data);
  bool takeFault(Fault f);  // active for this request: uses one count

  std::unique_ptr<Memory> m_other;  // the memory of the radio not plugged in, after a swap
  bool m_open = false;
  int m_rate = 952;
  int m_pendingRate = 0;  // takes effect after the reply has gone
  std::vector<std::uint8_t> m_chars;
  bool m_inRequest = false;
  std::map<Fault, int> m_faults;
  int m_faultAfter = 0;  // requests served before the faults begin
  int m_requests = 0;    // requests begun (lead characters seen)
  std::optional<Fault> m_spoiled;  // the echo fault of the request under way
};

std::string hex(const std::vector<std::uint8_t>& bytes);

}  // namespace zd418::bussim
