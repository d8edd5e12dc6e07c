// Random terminal input into the key decoder: every answer stays within the bytes given,
// complete and invalid answers always take at least one byte, and the decoder drains any
// input once the wait for more is over.
#include <cstdlib>

#include "service/pc/keydecode.h"
#include "tools/fuzz/fuzzdriver.h"

using namespace zd418;

std::vector<std::string> fuzzSeeds() {
  return {"\x1bOP", "\x1b[21;2~", "\x1b[[E", "\x1b[1;5A", "\xe2\x95\x94" "a\r", "\x1b\x1b[Z"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256) size = 256;  // the terminal hands over at most 256 bytes at a time
  std::span<const std::uint8_t> in(data, size);
  for (bool final : {false, true}) {
    Decoded d = final ? decodeKeyFinal(in) : decodeKey(in);
    if (d.used > size) std::abort();
    if (d.status != DecodeStatus::NeedMore && size > 0 && d.used == 0) std::abort();
    if (final && size > 0 && d.status == DecodeStatus::NeedMore) std::abort();
  }
  KeyDecoder k;
  k.feed(in, 0);
  std::size_t keys = 0;
  while (k.next(KeyDecoder::kSequenceWaitMicros)) {
    if (++keys > size) std::abort();  // no key comes from nothing
  }
  if (k.deadline()) std::abort();  // all bytes were taken
  return 0;
}
