// The simulated hand-held radio's side of the programming protocol: it frames the bytes the
// tool sends into messages, answers them from a 0x0000-0x040F memory, and applies the fault
// switches. Time and the line are the caller's: receive() takes framed-ready bytes and
// returns the replies to put on the line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace q7sim {

constexpr std::size_t kMemorySize = 0x0410;

struct Faults {
  long silentAfter = -1;    // answer only the first k messages (-1: always answer)
  int identOffset = 1;      // byte position of "TW731" in the identification
  int identLength = 8;      // 7 or 9 give a reply of the wrong length
  bool identWrong = false;  // "TW732" instead of "TW731"
  bool wrongAddress = false;       // block replies echo the address + 0x10
  int blockReplyLength = 0;        // 67 or 69 to cut or pad the 68-byte block reply
  bool strayAfterAck = false;      // every 0x06 is followed by a stray 0x00
};

struct Message {
  std::string kind;  // PROG, HANDSHAKE, ACK, READ, WRITE, END, JUNK
  std::vector<std::uint8_t> bytes;
};

class Radio {
 public:
  Radio(std::vector<std::uint8_t> memory, Faults faults);

  // Appends received bytes; every message completed by them is handled. Complete messages
  // go to `messages`, replies to `reply`. Returns true when an end byte was received.
  bool receive(const std::vector<std::uint8_t>& bytes, std::vector<Message>& messages,
               std::vector<std::uint8_t>& reply);
  const std::vector<std::uint8_t>& memory() const { return m_memory; }

 private:
  enum class State { Idle, WaitHandshake, WaitIdentAck, Ready, WaitBlockAck };
  // Length of the message at the front of the input, 0 when more bytes are needed.
  std::size_t frontLength() const;
  void handle(const Message& m, std::vector<std::uint8_t>& reply);
  void ack(std::vector<std::uint8_t>& reply) const;
  void identify(std::vector<std::uint8_t>& reply) const;
  void readBlock(const Message& m, std::vector<std::uint8_t>& reply);
  void writeBlock(const Message& m, std::vector<std::uint8_t>& reply);

  std::vector<std::uint8_t> m_memory;
  Faults m_faults;
  std::vector<std::uint8_t> m_input;
  State m_state = State::Idle;
  long m_count = 0;
};

std::string hexText(const std::vector<std::uint8_t>& bytes);

}  // namespace q7sim
