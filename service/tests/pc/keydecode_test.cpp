// Terminal key sequences to BIOS key words: the table for xterm, tmux, rxvt and the Linux
// console, partial sequences and their deadline, unknown sequences and UTF-8 characters.
#include "service/pc/keydecode.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zd418 {
namespace {

// The vector owns the bytes. Where it is passed to feed as a temporary it is gone before next is
// called, so the decoder has to keep its own copy.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(KeyDecode, CompleteSequences) {
  struct Row { const char* name; std::string_view in; KeyWord key; };
  // A key word is the character, then the scan code. Function and cursor keys have character 0,
  // while plain letters carry scan code 0. Different terminals' sequences for one key must meet in
  // the same word: "\x1bOP", "\x1b[11~" and "\x1b[[A" are all F1, {0, 0x3B}. UTF-8 input is turned
  // into its CP437 code, so e acute becomes 0x82.
  const Row rows[] = {
      {"xterm F1", "\x1bOP", {0, 0x3B}}, {"xterm F4", "\x1bOS", {0, 0x3E}},
      {"rxvt F1", "\x1b[11~", {0, 0x3B}}, {"console F1", "\x1b[[A", {0, 0x3B}},
      {"console F5", "\x1b[[E", {0, 0x3F}}, {"F5", "\x1b[15~", {0, 0x3F}},
      {"F6", "\x1b[17~", {0, 0x40}}, {"F9", "\x1b[20~", {0, 0x43}}, {"F10", "\x1b[21~", {0, 0x44}},
      {"xterm Shift-F1", "\x1b[1;2P", {0, 0x54}}, {"old xterm Shift-F2", "\x1bO2Q", {0, 0x55}},
      {"xterm Shift-F5", "\x1b[15;2~", {0, 0x58}}, {"xterm Shift-F10", "\x1b[21;2~", {0, 0x5D}},
      {"console Shift-F1", "\x1b[23~", {0, 0x54}}, {"console Shift-F5", "\x1b[28~", {0, 0x58}},
      {"console Shift-F10", "\x1b[34~", {0, 0x5D}},
      {"up", "\x1b[A", {0, 0x48}}, {"down (application)", "\x1bOB", {0, 0x50}},
      {"right", "\x1b[C", {0, 0x4D}}, {"left", "\x1b[D", {0, 0x4B}},
      {"xterm Home", "\x1b[H", {0, 0x47}}, {"tmux Home", "\x1b[1~", {0, 0x47}},
      {"xterm End", "\x1b[F", {0, 0x4F}}, {"tmux End", "\x1b[4~", {0, 0x4F}},
      {"Ins", "\x1b[2~", {0, 0x52}}, {"Del", "\x1b[3~", {0, 0x53}},
      {"PgUp", "\x1b[5~", {0, 0x49}}, {"PgDn", "\x1b[6~", {0, 0x51}},
      {"Shift-Tab", "\x1b[Z", {0, 0x0F}}, {"Tab", "\t", {0x09, 0x0F}},
      {"Enter", "\r", {0x0D, 0x1C}}, {"Enter as LF", "\n", {0x0D, 0x1C}},
      {"Backspace DEL", "\x7f", {0x08, 0x0E}}, {"Backspace BS", "\b", {0x08, 0x0E}},
      {"Ctrl-C is a key", "\x03", {0x03, 0}}, {"letter", "a", {'a', 0}},
      {"UTF-8 e acute", "\xc3\xa9", {0x82, 0}}, {"UTF-8 box corner", "\xe2\x95\x94", {0xC9, 0}},
  };
  for (const Row& r : rows) {
    auto b = bytes(r.in);
    Decoded d = decodeKey(b);
    EXPECT_EQ(d.status, DecodeStatus::Complete) << r.name;
    EXPECT_EQ(d.used, r.in.size()) << r.name;
    EXPECT_EQ(d.key, r.key) << r.name;
  }
}

TEST(KeyDecode, PartialAndInvalidInput) {
  struct Row { const char* name; std::string_view in; DecodeStatus status; std::size_t used; };
  // NeedMore takes no bytes, so the same input can be tried again once more has come. Invalid says
  // how many bytes to skip: "\x1b[99~x" loses 5 and keeps the x, and a broken UTF-8 start loses
  // only itself, so the "a" after it survives. The literals are split before "a" because it would
  // otherwise be read as another hex digit of the escape.
  const Row rows[] = {
      {"lone ESC", "\x1b", DecodeStatus::NeedMore, 0},
      {"CSI begun", "\x1b[", DecodeStatus::NeedMore, 0},
      {"F5 begun", "\x1b[15", DecodeStatus::NeedMore, 0},
      {"console F begun", "\x1b[[", DecodeStatus::NeedMore, 0},
      {"UTF-8 begun", "\xe2\x95", DecodeStatus::NeedMore, 0},
      {"unknown CSI", "\x1b[99~x", DecodeStatus::Invalid, 5},
      {"Ctrl-Up", "\x1b[1;5A", DecodeStatus::Invalid, 6},
      {"unknown SS3", "\x1bOzq", DecodeStatus::Invalid, 3},
      {"stray continuation byte", "\x80" "a", DecodeStatus::Invalid, 1},
      {"broken UTF-8", "\xc3" "a", DecodeStatus::Invalid, 1},
      {"no CP437 glyph", "\xe2\x82\xac", DecodeStatus::Invalid, 3},
  };
  for (const Row& r : rows) {
    auto b = bytes(r.in);
    Decoded d = decodeKey(b);
    EXPECT_EQ(d.status, r.status) << r.name;
    EXPECT_EQ(d.used, r.used) << r.name;
  }
}

TEST(KeyDecode, EscFollowedByAnotherKeyIsEscFirst) {
  // No sequence starts with Esc and x, so Esc is complete without waiting for a deadline, and x
  // stays for the next call.
  auto b = bytes("\x1bx");
  Decoded d = decodeKey(b);
  EXPECT_EQ(d.status, DecodeStatus::Complete);
  EXPECT_EQ(d.used, 1u);
  EXPECT_EQ(d.key, kKeyEsc);
}

TEST(KeyDecoder, WaitsForTheRestUntilTheDeadline) {
  KeyDecoder k;
  k.feed(bytes("\x1b["), 1000);
  EXPECT_EQ(k.next(1000), std::nullopt);
  // The deadline counts from the time the bytes were fed, not from the call to next.
  EXPECT_EQ(k.deadline(), 1000 + KeyDecoder::kSequenceWaitMicros);
  k.feed(bytes("21~"), 20000);  // the rest came in time
  // The two feeds are joined into "\x1b[21~", which is F10; with nothing left pending, the
  // deadline is cleared.
  EXPECT_EQ(k.next(20000), functionKey(10));
  EXPECT_EQ(k.deadline(), std::nullopt);
}

TEST(KeyDecoder, LoneEscAndBegunSequencesAreTakenAtTheDeadline) {
  KeyDecoder k;
  k.feed(bytes("\x1b"), 0);
  // The deadline itself already counts as over: one microsecond earlier gives nothing, the exact
  // time gives Esc.
  EXPECT_EQ(k.next(KeyDecoder::kSequenceWaitMicros - 1), std::nullopt);
  EXPECT_EQ(k.next(KeyDecoder::kSequenceWaitMicros), kKeyEsc);
  k.feed(bytes("\x1b[1"), 100000);  // Esc typed, then "[" and "1": three keys
  std::int64_t late = 100000 + KeyDecoder::kSequenceWaitMicros;
  // Once Esc has been taken alone, the bytes behind it are decoded as ordinary characters, all at
  // the same time value and without a new wait.
  EXPECT_EQ(k.next(late), kKeyEsc);
  EXPECT_EQ(k.next(late), charKey('['));
  EXPECT_EQ(k.next(late), charKey('1'));
  EXPECT_EQ(k.next(late), std::nullopt);
}

TEST(KeyDecoder, SeveralKeysInOneReadAndUnknownOnesDropped) {
  KeyDecoder k;
  // The second sequence is Ctrl-Up, which has no key word. A single call to next skips its six
  // bytes and goes on to q, so the caller sees no gap.
  k.feed(bytes("\x1bOP\x1b[1;5Aq\x1b[3~\r"), 0);
  EXPECT_EQ(k.next(0), functionKey(1));
  EXPECT_EQ(k.next(0), charKey('q'));
  EXPECT_EQ(k.next(0), extendedKey(scan::kDel));
  EXPECT_EQ(k.next(0), kKeyEnter);
  EXPECT_EQ(k.next(0), std::nullopt);
  k.feed(bytes("\xe2\x95"), 10);  // a half character is dropped once the wait is over
  EXPECT_EQ(k.next(10 + KeyDecoder::kSequenceWaitMicros), std::nullopt);
  // An empty answer from next could also mean that it is still waiting; only the missing deadline
  // shows that the two bytes are gone.
  EXPECT_EQ(k.deadline(), std::nullopt);
}

}  // namespace
}  // namespace zd418
